/*
 * Keeps live captures as a stack linked through m_outer, with messages going to the innermost.
 */
#include "platform/MessageCapture.h"

namespace platform {

namespace {
MessageCapture* g_innermost = nullptr;
}

MessageCapture::MessageCapture() : m_outer(g_innermost) { g_innermost = this; }

// Captures must end in reverse order of creation, or the restored pointer would be wrong.
MessageCapture::~MessageCapture() { g_innermost = m_outer; }

std::string MessageCapture::message() const { return m_caption + ": " + m_text; }

bool MessageCapture::isActive() { return g_innermost != nullptr; }

void MessageCapture::capture(const char* caption, const char* text) {
    MessageCapture* c = g_innermost;
    if (!c || c->hasMessage()) return;
    c->m_caption = caption ? caption : "";
    c->m_text = text ? text : "";
}

}  // namespace platform
