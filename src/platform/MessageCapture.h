// While a MessageCapture lives, message boxes are not shown: the first
// message is kept (caption and text) and the box takes its safe answer.
// For readers whose failures the caller reports its own way (a thumbnail
// that shows its cell empty, a background slide), never as a dialog.
#pragma once

#include <string>

namespace platform {

class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();

    bool hasMessage() const { return !m_text.empty() || !m_caption.empty(); }
    // "caption: text" of the first message captured.
    std::string message() const;

    // Whether one is active (the message box asks), and hands it a message.
    static bool isActive();
    static void capture(const char* caption, const char* text);

private:
    MessageCapture* m_outer;
    std::string m_caption, m_text;

    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
};

}  // namespace platform
