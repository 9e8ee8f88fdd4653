#!/usr/bin/env python3
"""Writes tests/support/UnityGroups.cmake: the groups of test files that
compile as one translation unit each (CMakeLists.txt, TILVANO_UNITY_TESTS).

Files join a group only with files of the same folder, the same kind
(logic or window tests) and the same file-scope using-directives, and only
when none of the names they declare at file scope (helpers, fixtures,
constants, using-declarations, macros) is declared by another file of the
group.  The scan is a line-based one of the usual layout (file-scope
declarations start in the first column); pairs it cannot see are listed in
KEEP_APART, found by the compiler when a group fails to build.

    tests/support/unity_groups.py [GROUP_SIZE]
"""
import collections
import glob
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
GROUP_SIZE = int(sys.argv[1]) if len(sys.argv) > 1 else 10

# A name one file takes from a namespace it opens, which another defines
# for itself.
KEEP_APART = {
    frozenset(('drawing_exports_gltest.cpp', 'laser_cut_animation_gltest.cpp')),
}

FUNCTION = re.compile(r'^(?:static\s+|inline\s+|constexpr\s+)*[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*\(')
TYPE = re.compile(r'^(?:struct|class|enum(?:\s+class)?|using|typedef\s+.*)\s+([A-Za-z_]\w*)')
VARIABLE = re.compile(r'^(?:static\s+)?(?:const|constexpr)?\s*[\w:<>]+\s+\*?([A-Za-z_]\w*)\s*(?:=|\[|\{|;)')
CONSTANTS = re.compile(r'(?:^|,)\s*(?:(?:static|const|constexpr)\s+)*(?:[\w:<>]+\s+)?\*?([A-Za-z_]\w*)\s*(?:=|\[|\{)')
NOT_NAMES = {'if', 'for', 'while', 'return', 'operator', 'namespace', 'std'}


def scan(path):
    """The names a file declares at file scope, and the namespaces it opens."""
    names, opened = set(), set()
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            m = re.match(r'^#\s*define\s+(\w+)', line)
            if m:
                names.add(m.group(1))
                continue
            m = re.match(r'^using namespace\s+([\w:]+)', line)
            if m:
                opened.add(m.group(1))
                continue
            if line.startswith(('TEST', ' ', '\t', '#', '//', '}', '{', 'namespace')):
                continue
            m = re.match(r'^using\s+[\w:]+::(\w+)\s*;', line)
            if m:
                names.add(m.group(1))
                continue
            if re.match(r'^(?:static\s+)?(?:const|constexpr)\s', line) and '(' not in line:
                for m in CONSTANTS.finditer(line.split('//')[0]):
                    names.add(m.group(1))
            for pattern in (TYPE, VARIABLE, FUNCTION):
                m = pattern.match(line)
                if m:
                    if m.group(1) not in NOT_NAMES:
                        names.add(m.group(1))
                    break
    return names, opened


def main():
    os.chdir(ROOT)
    out = []
    for kind in ('test', 'gltest'):
        files = sorted(glob.glob('tests/*/*_%s.cpp' % kind))
        names, by_key = {}, collections.defaultdict(list)
        for path in files:
            declared, opened = scan(path)
            names[path] = declared
            by_key[(path.split('/')[1], tuple(sorted(opened)))].append(path)
        for (folder, opened), paths in sorted(by_key.items()):
            groups = []
            for path in paths:
                base = os.path.basename(path)
                for members, taken in groups:
                    if (len(members) < GROUP_SIZE and not names[path] & taken and
                            not any(frozenset((base, os.path.basename(m))) in KEEP_APART
                                    for m in members)):
                        members.append(path)
                        taken.update(names[path])
                        break
                else:
                    groups.append(([path], set(names[path])))
            tag = '_'.join(n.split('::')[-1] for n in opened) or 'plain'
            for i, (members, _) in enumerate(groups):
                if len(members) > 1:
                    out.append(('%s_%s_%s_%d' % (kind, folder, tag, i), members))
    with open(os.path.join(ROOT, 'tests', 'support', 'UnityGroups.cmake'), 'w') as f:
        f.write('# Written by tests/support/unity_groups.py: groups of test files that\n'
                '# compile as one translation unit each.\n')
        for name, members in out:
            f.write('tilvano_unity_group(%s\n  %s)\n' % (name, '\n  '.join(members)))


if __name__ == '__main__':
    main()
