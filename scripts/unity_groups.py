#!/usr/bin/env python3
"""Writes the groups of source files that compile as one translation unit
each (CMakeLists.txt, TILVANO_UNITY_BUILD):

  tests/support/UnityGroups.cmake   the test files
  cmake/LibraryUnityGroups.cmake    the library's files (src/)

Files join a group only with files of the same folder, the same kind (logic
or window tests, or library) and the same file-scope using-directives, and
only when none of the names they declare at file scope (helpers, fixtures,
constants, macros) is declared by another file of the group: two files'
helpers of one name would otherwise meet as overloads or clash.  A
using-declaration of the same qualified name in both is no clash.  Library
files that include the window system's, the toolkit's or another library's
own headers (X11, GTK, CGAL, ...) compile on their own: those headers
define macros and names that other files' code must not meet.

The scan is a line-based one of the usual layout (file-scope declarations
start in the first column); pairs it cannot see are listed in KEEP_APART,
found by the compiler when a group fails to build.

    scripts/unity_groups.py [GROUP_SIZE]
"""
import collections
import glob
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
GROUP_SIZE = int(sys.argv[1]) if len(sys.argv) > 1 else 10

# A name one file takes from a namespace it opens, which another defines
# for itself.
KEEP_APART = {
    frozenset(('drawing_exports_gltest.cpp', 'laser_cut_animation_gltest.cpp')),
}

# Library files that include any of these headers compile on their own.
FOREIGN_HEADER = re.compile(r'^#\s*include\s*<(X11|gtk|gdk|glib|gio|alsa|CGAL|zlib|sys/|unistd|fcntl|'
                            r'sanitizer|malloc|GL/glx|spawn|signal|dirent|poll)')

FUNCTION = re.compile(r'^(?:static\s+|inline\s+|constexpr\s+)*[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*\(')
TYPE = re.compile(r'^(?:struct|class|enum(?:\s+class)?|using|typedef\s+.*)\s+([A-Za-z_]\w*)')
VARIABLE = re.compile(r'^(?:static\s+)?(?:const|constexpr)?\s*[\w:<>]+\s+\*?([A-Za-z_]\w*)\s*(?:=|\[|\{|;)')
POINTER_CONSTANT = re.compile(r'^(?:static\s+)?(?:const\s+|constexpr\s+)?[\w:<>]+\s*[\*&]+\s*(?:const\s+)?([A-Za-z_]\w*)\s*(?:=|\[|\{|;)')
CONSTANTS = re.compile(r'(?:^|,)\s*(?:(?:static|const|constexpr)\s+)*(?:[\w:<>]+\s+)?\*?([A-Za-z_]\w*)\s*(?:=|\[|\{)')
NOT_NAMES = {'if', 'for', 'while', 'return', 'operator', 'namespace', 'std'}


def scan(path):
    """The names a file declares at file scope (each with the qualified name
    a using-declaration takes it from, or None), the namespaces it opens,
    and whether it includes a foreign header."""
    names, opened, foreign = {}, set(), False
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if FOREIGN_HEADER.match(line):
                foreign = True
            m = re.match(r'^#\s*define\s+(\w+)', line)
            if m:
                names[m.group(1)] = None
                continue
            m = re.match(r'^using namespace\s+([\w:]+)', line)
            if m:
                opened.add(m.group(1))
                continue
            if line.startswith(('TEST', ' ', '\t', '#', '//', '}', '{', 'namespace')):
                continue
            m = re.match(r'^using\s+([\w:]+::(\w+))\s*;', line)
            if m:
                names.setdefault(m.group(2), m.group(1))
                continue
            if re.match(r'^(?:static\s+)?(?:const|constexpr)\s', line) and '(' not in line:
                for m in CONSTANTS.finditer(line.split('//')[0]):
                    names[m.group(1)] = None
            for pattern in (TYPE, VARIABLE, POINTER_CONSTANT, FUNCTION):
                m = pattern.match(line)
                if m:
                    if m.group(1) not in NOT_NAMES:
                        names[m.group(1)] = None
                    break
    return names, opened, foreign


def clash(names, taken):
    return any(n in taken and (q is None or taken[n] != q) for n, q in names.items())


def group(paths, folder_of, kind, scanned):
    """Groups of at least two files: (name, members)."""
    by_key = collections.defaultdict(list)
    for path in paths:
        names, opened, foreign = scanned[path]
        if kind == 'lib' and foreign:
            continue
        by_key[(folder_of(path), tuple(sorted(opened)))].append(path)
    out = []
    for (folder, opened), members_of_key in sorted(by_key.items()):
        groups = []
        for path in members_of_key:
            names = scanned[path][0]
            base = os.path.basename(path)
            for members, taken in groups:
                if (len(members) < GROUP_SIZE and not clash(names, taken) and
                        not any(frozenset((base, os.path.basename(m))) in KEEP_APART for m in members)):
                    members.append(path)
                    for n, q in names.items():
                        taken.setdefault(n, q)
                    break
            else:
                groups.append(([path], dict(names)))
        tag = '_'.join(n.split('::')[-1] for n in opened) or 'plain'
        for i, (members, _) in enumerate(groups):
            if len(members) > 1:
                out.append(('%s_%s_%s_%d' % (kind, folder.replace('/', '_'), tag, i), members))
    return out


def write(path, function, what, groups):
    with open(os.path.join(ROOT, path), 'w') as f:
        f.write('# Written by scripts/unity_groups.py: groups of %s that\n'
                '# compile as one translation unit each.\n' % what)
        for name, members in groups:
            f.write('%s(%s\n  %s)\n' % (function, name, '\n  '.join(members)))


def main():
    os.chdir(ROOT)
    tests = []
    for kind in ('test', 'gltest'):
        files = sorted(glob.glob('tests/*/*_%s.cpp' % kind))
        scanned = {p: scan(p) for p in files}
        tests += group(files, lambda p: p.split('/')[1], kind, scanned)
    write('tests/support/UnityGroups.cmake', 'tilvano_unity_group', 'test files', tests)

    files = sorted(p for p in glob.glob('src/**/*.cpp', recursive=True) if p != 'src/main.cpp')
    scanned = {p: scan(p) for p in files}
    library = group(files, lambda p: os.path.dirname(p)[len('src/'):] or 'top', 'lib', scanned)
    os.makedirs(os.path.join(ROOT, 'cmake'), exist_ok=True)
    write('cmake/LibraryUnityGroups.cmake', 'tilvano_unity_group', "the library's files", library)


if __name__ == '__main__':
    main()
