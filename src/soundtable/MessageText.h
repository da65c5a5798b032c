#pragma once

#include <string>
#include <utility>

namespace bruitel {

// A text in both languages (UTF-8), chosen when it is shown.
struct TwoLanguageText {
    std::string English;
    std::string French;

    const std::string& In(bool french) const { return french ? French : English; }
    bool operator==(const TwoLanguageText&) const = default;
};

enum class MessageIconKind { None, Information, Exclamation, Question, Critical };
enum class MessageButtonsKind { Ok, OkCancel, YesNo };

// A message box as the model describes it: the window shows it through Platform in the
// user's language. Parts of a text are joined by a line feed.
struct MessageText {
    TwoLanguageText Text;
    TwoLanguageText Title;
    MessageIconKind Icon = MessageIconKind::None;
    MessageButtonsKind Buttons = MessageButtonsKind::Ok;

    bool operator==(const MessageText&) const = default;
};

// The common refusal: an exclamation with an OK button.
inline MessageText Exclamation(TwoLanguageText text, TwoLanguageText title) {
    return {std::move(text), std::move(title), MessageIconKind::Exclamation,
            MessageButtonsKind::Ok};
}

} // namespace bruitel
