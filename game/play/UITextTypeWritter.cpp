#include "game/play/UITextTypeWritter.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"

namespace gw {

void UITextTypeWritter::reflect(TypeBuilder<UITextTypeWritter>& t) {
    t.name("UITextTypeWritter");
    t.field("txt", &UITextTypeWritter::txt);
    t.field("story", &UITextTypeWritter::story);
    t.field("audioSource", &UITextTypeWritter::audioSource);
    t.field("typeWritterClip", &UITextTypeWritter::typeWritterClip);
    t.field("skip", &UITextTypeWritter::skip);
    t.field("finishControl", &UITextTypeWritter::finishControl);
    t.op("Finish", &UITextTypeWritter::Finish);
}

void UITextTypeWritter::awake() {
    startRoutine(PlayText());
}

std::vector<std::string> UITextTypeWritter::revealUnits(const std::string& utf8) {
    // Appending a whole UTF-8 sequence per step keeps the label valid text at every moment; a
    // character beyond U+FFFF counts as two steps (its second half appends nothing). A malformed
    // byte is one step of its own.
    std::vector<std::string> units;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 1;
        if (i + len > utf8.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        units.push_back(utf8.substr(i, len));
        if (len == 4) units.emplace_back();
        i += len;
    }
    return units;
}

Routine UITextTypeWritter::PlayText() {
    if (auto* prefs = world().service<PrefsStore>(); prefs && audioSource) {
        int sound = prefs->getInt("SoundValue");
        if (sound == 1)
            audioSource->setMute(false);
        else if (sound == 0)
            audioSource->setMute(true);
    }
    if (txt) {
        story = txt->text();
        txt->setText("");
    }
    typing_ = true;
    if (finishControl) finishControl->setActive(true);
    // Every step is due at its own time from the start: waiting 0.08 s after the frame that ended
    // the last wait would lose part of a frame a character, and a long text would outlast its card.
    const double start = world().time().time();
    auto until = [this](double due) {
        return waitUntil([this, due] { return !typing_ || world().time().time() >= due - 1e-9; });
    };
    co_await until(start + kStartDelay);
    std::string shown;
    double due = start + kStartDelay;
    for (const std::string& unit : revealUnits(story)) {
        if (!typing_) co_return; // finished by a press
        shown += unit;
        if (txt) txt->setText(shown);
        if (audioSource) audioSource->playOneShot(typeWritterClip);
        due += kCharacterDelay;
        co_await until(due);
    }
    if (!typing_) co_return;
    complete();
    co_await nextFrame();
}

void UITextTypeWritter::Finish() {
    if (!typing_) return;
    if (txt) txt->setText(story);
    complete();
}

void UITextTypeWritter::complete() {
    typing_ = false;
    if (finishControl) finishControl->setActive(false);
    if (skip) skip->setActive(true);
}

} // namespace gw
