/*
 * Edits key and pad bindings on a working copy of the key map, and stores that copy only when no
 * two related rows share a key or button. build gathers pages and rows from the object tree once
 * and wires their buttons to choose and resetRow. choose starts asking, update watches for the
 * answer, and bind or clearSlot changes working_ and hands over to commit, which reports a
 * conflict or stores the map. Row numbers index rows_ and rowGroup_ alike, page numbers index
 * groups_ and related_, so none of these may be reordered alone.
 */
#include "game/frontend/ControlsScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/KeyMapStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/ControlsGroup.h"
#include "game/frontend/KeyBindingRow.h"

namespace gw {

namespace {
constexpr const char* kResetAll = "RESET ALL";
constexpr const char* kResetAllAgain = "PRESS AGAIN TO RESET ALL";
constexpr double kResetArmedSeconds = 4.0;
const Color kSaid{1.0f, 1.0f, 1.0f, 0.85f}, kProblem{1.0f, 0.45f, 0.4f, 1.0f};

// Compared with the raw lower-case name from keysPressed, before canonicalKey has changed it.
bool reservedKey(const std::string& key) {
    return key == "f1" || key == "f3" || key == "f11" || key == "f12";
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

void ControlsScreen::reflect(TypeBuilder<ControlsScreen>& t) {
    t.name("ControlsScreen");
    t.field("groups", &ControlsScreen::groups);
    t.field("groupTitle", &ControlsScreen::groupTitle);
    t.field("status", &ControlsScreen::status);
    t.field("resetAllLabel", &ControlsScreen::resetAllLabel);
    t.field("returnTo", &ControlsScreen::returnTo);
    t.field("hideWhileOpen", &ControlsScreen::hideWhileOpen);
    t.field("askSeconds", &ControlsScreen::askSeconds);
    t.op("Open", &ControlsScreen::Open);
    t.op("Close", &ControlsScreen::Close);
    t.op("NextGroup", &ControlsScreen::NextGroup);
    t.op("PreviousGroup", &ControlsScreen::PreviousGroup);
    t.op("ResetAll", &ControlsScreen::ResetAll);
}

void ControlsScreen::build() {
    if (built_) return;
    // Set before the early return below, so a screen without a groups object stays empty and is
    // not searched again. A second pass would append every row twice and add a second listener to
    // each button.
    built_ = true;
    working_ = KeyMapStore::mapOf(world());
    GameObject* parent = groups.get();
    if (!parent) return;
    std::vector<std::string> names;
    std::vector<ControlsGroup*> infos;
    for (Transform* child : parent->transform().children()) {
        auto* group = child->gameObject().getComponent<ControlsGroup>();
        if (!group) continue;
        const int index = static_cast<int>(groups_.size());
        groups_.push_back(child->gameObject().ref());
        names.push_back(child->gameObject().name());
        // These plain pointers serve only to fill related_ further down; what outlives build is
        // kept as refs in groups_ and rows_.
        infos.push_back(group);
        for (Transform* r : child->children())
            if (auto* row = r->gameObject().getComponent<KeyBindingRow>()) {
                rows_.push_back(row->ref<KeyBindingRow>());
                rowGroup_.push_back(index);
            }
    }
    // A square table, the same both ways round: if only page 0 names page 2, related_[0][2] and
    // related_[2][0] are both true. The diagonal is true as well, so the rows of one page are
    // checked against each other.
    related_.assign(groups_.size(), std::vector<bool>(groups_.size(), false));
    for (std::size_t a = 0; a < groups_.size(); ++a)
        for (std::size_t b = 0; b < groups_.size(); ++b)
            related_[a][b] = a == b || contains(infos[a]->playedWith, names[b]) ||
                             contains(infos[b]->playedWith, names[a]);
    // The slots and the row resets press back into the screen; a row outliving the screen (it never
    // does: they go with the panel) would find it gone and do nothing.
    const Ref<ControlsScreen> self = ref<ControlsScreen>();
    // The listeners remember the row's number, not its pointer, so rows_ must keep its order once
    // they are added. A row with fewer slot objects than kSlots simply gets fewer listeners.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        KeyBindingRow* row = rows_[i].get();
        const int index = static_cast<int>(i);
        for (int s = 0; s < KeyBindingRow::kSlots && s < static_cast<int>(row->slots.size()); ++s)
            if (GameObject* slot = row->slots[static_cast<std::size_t>(s)].get())
                if (auto* button = slot->getComponent<Button>())
                    button->onClick.addListener([self, index, s] {
                        if (ControlsScreen* screen = self.get()) screen->choose(index, s);
                    });
        if (Button* reset = row->reset.get())
            reset->onClick.addListener([self, index] {
                if (ControlsScreen* screen = self.get()) screen->resetRow(index);
            });
    }
}

// Rows that are gone stay in the result as null, so position i here is still row i of the screen.
std::vector<KeyBindingRow*> ControlsScreen::rows() const {
    std::vector<KeyBindingRow*> out;
    for (const auto& r : rows_)
        out.push_back(r.get());
    return out;
}

// The first row showing the entry wins; -1 means that no row shows it.
int ControlsScreen::rowOf(const KeyMapEntry& entry) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (const KeyBindingRow* row = rows_[i].get(); row && row->entry() == entry)
            return static_cast<int>(i);
    return -1;
}

int ControlsScreen::groupOf(int row) const {
    return row >= 0 && row < static_cast<int>(rowGroup_.size()) ? rowGroup_[static_cast<std::size_t>(row)]
                                                                : -1;
}

// A page number of -1, as groupOf gives for an unknown row, is related to nothing.
bool ControlsScreen::related(int a, int b) const {
    if (a < 0 || b < 0 || a >= static_cast<int>(related_.size()) || b >= static_cast<int>(related_.size()))
        return false;
    return related_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

// Starting j after i visits each pair once and never a row with itself: three rows give 0-1, 0-2
// and 1-2. Two rows sharing two keys yield two conflicts, one for each name.
std::vector<ControlsScreen::Conflict> ControlsScreen::conflictsIn(const KeyMap& map) const {
    std::vector<Conflict> out;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        for (std::size_t j = i + 1; j < rows_.size(); ++j) {
            const KeyBindingRow *a = rows_[i].get(), *b = rows_[j].get();
            // Two rows showing the same entry hold the same keys by nature, so they are not a
            // conflict.
            if (!a || !b || a->entry() == b->entry() || !related(rowGroup_[i], rowGroup_[j])) continue;
            // Keys are compared with keys and pad buttons with pad buttons; the flag goes into the
            // Conflict so that refresh can mark the right kind of slot.
            for (bool pad : {false, true}) {
                const auto namesA = pad ? map.padButtonsOf(a->entry()) : map.keysOf(a->entry());
                const auto namesB = pad ? map.padButtonsOf(b->entry()) : map.keysOf(b->entry());
                for (const auto& name : namesA)
                    if (contains(namesB, name))
                        out.push_back({static_cast<int>(i), static_cast<int>(j), name, pad});
            }
        }
    return out;
}

std::string ControlsScreen::rowName(int row) const {
    const KeyBindingRow* r = row >= 0 && row < static_cast<int>(rows_.size())
                                 ? rows_[static_cast<std::size_t>(row)].get()
                                 : nullptr;
    return r ? r->title : std::string();
}

// Both rows must be valid row numbers, since their groups are looked up without a range check.
// Page titles are added only when the pages differ, as in "F is set for both Lift (EXCAVATOR) and
// Horn (DRIVING): change one of them."
std::string ControlsScreen::conflictText(const Conflict& c) const {
    auto groupTitleOf = [&](int row) {
        GameObject* g = groups_[static_cast<std::size_t>(groupOf(row))].get();
        const ControlsGroup* info = g ? g->getComponent<ControlsGroup>() : nullptr;
        return info ? info->title : std::string();
    };
    const std::string name = c.pad ? KeyMap::padButtonName(c.name) : c.name;
    std::string a = rowName(c.rowA), b = rowName(c.rowB);
    if (groupOf(c.rowA) != groupOf(c.rowB)) {
        a += " (" + groupTitleOf(c.rowA) + ")";
        b += " (" + groupTitleOf(c.rowB) + ")";
    }
    return name + " is set for both " + a + " and " + b + ": change one of them.";
}

void ControlsScreen::say(const std::string& message, bool problem) {
    if (Text* t = status.get()) {
        t->setText(message);
        t->color = problem ? kProblem : kSaid;
    }
}

std::string ControlsScreen::statusText() const {
    const Text* t = status.get();
    return t ? t->text() : std::string();
}

// Redraws the rows of every page, not just the page shown, from working_. Changes that commit has
// refused to store are therefore visible too.
void ControlsScreen::refresh() {
    const std::vector<Conflict> found = conflicts();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        KeyBindingRow* row = rows_[i].get();
        if (!row) continue;
        KeyBindingRow::SlotLook looks[KeyBindingRow::kSlots];
        for (int s = 0; s < KeyBindingRow::kSlots; ++s) {
            looks[s] = KeyBindingRow::SlotLook::Plain;
            // The slot waiting for a press looks that way even if its present key is in conflict.
            if (askRow_ == static_cast<int>(i) && askSlot_ == s) {
                looks[s] = KeyBindingRow::SlotLook::Asking;
                continue;
            }
            // Only the slot holding the shared name is marked, not the whole row: the conflict
            // must match in row, in kind (key or pad) and in name.
            const std::string value = KeyBindingRow::slotValue(working_, row->entry(), s);
            for (const Conflict& c : found)
                if ((c.rowA == static_cast<int>(i) || c.rowB == static_cast<int>(i)) &&
                    c.pad == KeyBindingRow::isPadSlot(s) && c.name == value)
                    looks[s] = KeyBindingRow::SlotLook::Conflict;
        }
        row->show(working_, looks);
    }
    // Pages are numbered from one for the player: with shown_ at 0 and three pages the title ends
    // in "1 / 3".
    if (Text* t = groupTitle.get(); t && shown_ < groupCount())
        if (GameObject* g = groups_[static_cast<std::size_t>(shown_)].get())
            if (const auto* info = g->getComponent<ControlsGroup>())
                t->setText(info->title + "   " + std::to_string(shown_ + 1) + " / " +
                           std::to_string(groupCount()));
}

void ControlsScreen::Open() {
    build();
    // Empty texts end the asking without a message and give the keys back at once, as no key press
    // caused it.
    if (asking()) endAsking("", "");
    // build copies the map only the first time, so each opening takes it afresh in case it has
    // changed since.
    working_ = KeyMapStore::mapOf(world());
    gameObject().setActive(true);
    if (GameObject* from = returnTo.get()) from->setActive(false);
    if (GameObject* other = hideWhileOpen.get()) other->setActive(false);
    showGroup(shown_);
    const KeyMapStore* store = KeyMapStore::of(world());
    // The status line has room for one message: a problem in reading the file goes before a
    // conflict, and a conflict before the usual hint.
    if (store && !store->loadProblems().empty())
        say(store->loadProblems().front() +
                ". What it lacks is at its default; the first change keeps the old file beside the new one.",
            true);
    else if (const auto found = conflicts(); !found.empty())
        say(conflictText(found.front()), true);
    else
        say("Choose a binding and press its new key or pad button.");
}

void ControlsScreen::Close() {
    if (asking()) endAsking("", "");
    // commit does not store a map with a conflict, so closing now would drop the player's last
    // changes. The screen stays open until the conflict is gone.
    if (const auto found = conflicts(); !found.empty()) {
        say("Resolve the conflict first: " + conflictText(found.front()), true);
        // The page with the conflict, unless one of its rows is on the page shown.
        if (groupOf(found.front().rowA) != shown_ && groupOf(found.front().rowB) != shown_)
            showGroup(groupOf(found.front().rowA));
        return;
    }
    gameObject().setActive(false);
    if (GameObject* from = returnTo.get()) from->setActive(true);
    if (GameObject* other = hideWhileOpen.get()) other->setActive(true);
}

// Takes any page number and wraps it round, which lets NextGroup and PreviousGroup step past
// either end.
void ControlsScreen::showGroup(int index) {
    build();
    if (groups_.empty()) return;
    // The slot being asked for may be on the page about to be hidden, so the question ends first.
    if (asking()) endAsking("Nothing changed.", "");
    const int count = groupCount();
    // The remainder of a negative number is negative in C++, hence the added count. With 5 pages,
    // -1 gives (-1 + 5) % 5 = 4, the last page, and 5 gives 0, the first.
    shown_ = ((index % count) + count) % count;
    for (int g = 0; g < count; ++g)
        if (GameObject* o = groups_[static_cast<std::size_t>(g)].get()) o->setActive(g == shown_);
    refresh();
}

void ControlsScreen::NextGroup() {
    showGroup(shown_ + 1);
}

void ControlsScreen::PreviousGroup() {
    showGroup(shown_ - 1);
}

// Only puts the question; the answer arrives through update in a later step. Choosing while
// another slot is asking moves the question here with a new deadline.
void ControlsScreen::choose(int row, int slot) {
    build();
    if (row < 0 || row >= static_cast<int>(rows_.size()) || slot < 0 || slot >= KeyBindingRow::kSlots) return;
    askRow_ = row;
    askSlot_ = slot;
    askUntil_ = world().time().realtimeSinceStartup() + askSeconds;
    // Remembered so that a press made in this same frame, such as the one that chose the slot, is
    // not taken by update as a press elsewhere that cancels.
    askFrame_ = world().time().frameCount();
    heldKey_.clear();
    // While the keys are taken, the key pressed as an answer is meant for this screen and not for
    // the rest of the interface.
    if (UiSystem* ui = UiSystem::of(world())) ui->setKeysTaken(true);
    // Choosing a slot also withdraws a half-made RESET ALL, so a later press of it asks again.
    resetArmedUntil_ = -1.0;
    if (Text* t = resetAllLabel.get()) t->setText(kResetAll);
    if (KeyBindingRow::isPadSlot(slot))
        say("Press the pad button for " + rowName(row) + "  (Start or Escape: keep it as it is)");
    else
        say("Press the key for " + rowName(row) + "  (Escape: keep it as it is, Delete: empty the slot)");
    refresh();
}

// Ends the question without touching working_. heldKey is the key that ended it, or empty when
// something else did; -1 in askRow_ matches no row, so refresh draws no slot as asking.
void ControlsScreen::endAsking(const std::string& message, const std::string& heldKey) {
    askRow_ = -1;
    heldKey_ = heldKey;
    // The keys stay the screen's until the one that ended the asking is let go (update).
    if (heldKey_.empty())
        if (UiSystem* ui = UiSystem::of(world())) ui->setKeysTaken(false);
    if (!message.empty()) say(message);
    refresh();
}

// Needs askRow_ to be a valid row, and heldKey_ already set by update. It does not go through
// endAsking, so the keys stay taken until update sees that key released.
void ControlsScreen::bind(const std::string& name) {
    KeyBindingRow* row = rows_[static_cast<std::size_t>(askRow_)].get();
    const int slot = askSlot_;
    askRow_ = -1;
    if (!row || name.empty()) {
        refresh();
        return;
    }
    const KeyMapEntry entry = row->entry();
    const bool pad = KeyBindingRow::isPadSlot(slot);
    std::vector<std::string> names = pad ? working_.padButtonsOf(entry) : working_.keysOf(entry);
    // A key the row already has moves to the slot chosen rather than being there twice.
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    // Slots come in pairs, so the remainder is the place in the row's key list or pad list. With
    // keys [A, B], pressing A for the second slot leaves [B], then appends to give [B, A].
    // Choosing the second slot of an empty list fills the first place, because the list has no
    // gaps.
    const std::size_t index = static_cast<std::size_t>(slot % 2);
    if (index < names.size())
        names[index] = name;
    else
        names.push_back(name);
    if (pad)
        working_.setPadButtons(entry, names);
    else
        working_.setKeys(entry, names);
    commit(row->title + ": " + (pad ? KeyMap::padButtonName(name) : name));
}

// Like bind, relies on update for a valid askRow_ and for heldKey_, and leaves the keys taken
// until that key is let go.
void ControlsScreen::clearSlot() {
    KeyBindingRow* row = rows_[static_cast<std::size_t>(askRow_)].get();
    const int slot = askSlot_;
    askRow_ = -1;
    if (!row) return;
    const KeyMapEntry entry = row->entry();
    const bool pad = KeyBindingRow::isPadSlot(slot);
    std::vector<std::string> names = pad ? working_.padButtonsOf(entry) : working_.keysOf(entry);
    const std::size_t index = static_cast<std::size_t>(slot % 2);
    // The list closes up: emptying the first slot of [A, B] leaves [B], which then stands in the
    // first slot. An already empty slot changes nothing.
    if (index < names.size()) names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
    if (pad)
        working_.setPadButtons(entry, names);
    else
        working_.setKeys(entry, names);
    commit(row->title + ": slot emptied");
}

void ControlsScreen::resetRow(int row) {
    build();
    // Ended before working_ changes, or the next key pressed would still be bound to the slot that
    // was asking.
    if (asking()) endAsking("", "");
    const KeyBindingRow* r = row >= 0 && row < static_cast<int>(rows_.size())
                                 ? rows_[static_cast<std::size_t>(row)].get()
                                 : nullptr;
    if (!r) return;
    working_.resetEntry(r->entry());
    commit(r->title + ": back to its default");
}

void ControlsScreen::ResetAll() {
    build();
    if (asking()) endAsking("", "");
    const double now = world().time().realtimeSinceStartup();
    // Not armed (-1) and expired look the same here. A press at 10.0 s arms until 14.0; another at
    // 12.0 resets everything, while one at 15.0 only arms again.
    if (resetArmedUntil_ < now) {
        // Every binding at once is a lot to lose to one stray press: the second press does it.
        resetArmedUntil_ = now + kResetArmedSeconds;
        if (Text* t = resetAllLabel.get()) t->setText(kResetAllAgain);
        say("Press RESET ALL again to give every binding its default.");
        return;
    }
    resetArmedUntil_ = -1.0;
    if (Text* t = resetAllLabel.get()) t->setText(kResetAll);
    // Replaces only the working copy; commit still checks it and stores it like any single change.
    working_ = KeyMap::defaults();
    commit("Every binding is back to its default");
}

// The common end of every change to working_. On a conflict the change stays in working_, so the
// player can settle it with another binding, and the commit that finds no conflict then stores all
// the changes gathered so far.
void ControlsScreen::commit(const std::string& done) {
    if (const auto found = conflicts(); !found.empty()) {
        // Shown, not stored: the map in play and keymap.json keep the last one without a conflict.
        say(conflictText(found.front()), true);
        refresh();
        return;
    }
    KeyMapStore* store = KeyMapStore::of(world());
    // set fills these: the error is shown only when it fails, the notice only when it succeeds.
    std::string error, notice;
    // The order of the tests matters: the store must exist before its map is compared, and an
    // unchanged map is not written. Giving a slot the key it already has ends there, with no
    // "Saved" in the message.
    if (!store)
        say(done + " (for this run only: there is no key map file)", true);
    else if (working_ == store->map())
        say(done + ".");
    else if (store->set(working_, &error, &notice))
        say(done + ". Saved" + (notice.empty() ? std::string(".") : "; " + notice + "."));
    else
        say(done + ", for this run only: " + error, true);
    refresh();
}

// Open may have built the screen already, in which case build returns at once and only the redraw
// happens.
void ControlsScreen::start() {
    build();
    refresh();
}

// Runs in two modes: while asking, it looks for the key, press or timeout that ends the question;
// otherwise it waits for the held key to be released, then listens for page turns.
void ControlsScreen::update() {
    UiSystem* ui = UiSystem::of(world());
    Input& in = world().input();
    const double now = world().time().realtimeSinceStartup();
    // Sets the time back to -1 so that the label is restored once, not on every frame after the
    // expiry.
    if (resetArmedUntil_ >= 0.0 && resetArmedUntil_ < now) {
        resetArmedUntil_ = -1.0;
        if (Text* t = resetAllLabel.get()) t->setText(kResetAll);
    }
    if (!asking()) {
        // The keys are still taken after a question while its last key is held down. Returning
        // even on the frame of release keeps that key from turning the page as well.
        if (ui && ui->keysTaken()) {
            if (heldKey_.empty() || !in.getKey(heldKey_)) {
                ui->setKeysTaken(false);
                heldKey_.clear();
            }
            return;
        }
        if (in.getButtonDown("PageNext")) NextGroup();
        if (in.getButtonDown("PagePrevious")) PreviousGroup();
        return;
    }
    const std::string padPrefix(Input::kGamepadKeyPrefix);
    // The first key that settles the question ends the loop, so further keys pressed in the same
    // frame are ignored.
    for (const std::string& key : in.keysPressed()) {
        const bool pad = key.rfind(padPrefix, 0) == 0;
        // Tested before the kind of slot, so Escape also cancels a pad slot and Start a key slot.
        // Neither can be bound here, and the same goes for Delete below.
        if (key == "escape" || key == padPrefix + "start") {
            endAsking("Nothing changed.", key);
            return;
        }
        if (key == "delete") {
            heldKey_ = key;
            clearSlot();
            return;
        }
        if (pad != KeyBindingRow::isPadSlot(askSlot_))
            continue; // a pad button for a key slot, or the reverse
        if (reservedKey(key)) {
            // The window's own keys would do both things at once: the slot keeps asking.
            say(KeyMap::canonicalKey(key) + " is the game's own (inspector, frame-rate readout, full screen, "
                                            "screenshot): choose another key",
                true);
            continue;
        }
        // Noted before bind, so that update can hold the keys until this one is released. The raw
        // name is kept because getKey is asked with it, while bind gets the pad name without its
        // prefix or the canonical key name.
        heldKey_ = key;
        bind(pad ? key.substr(padPrefix.size()) : KeyMap::canonicalKey(key));
        return;
    }
    // A press of the mouse or a finger anywhere (on another slot, too) leaves the slot as it was.
    if (ui && ui->primaryPressedThisFrame() && world().time().frameCount() > askFrame_) {
        endAsking("Nothing changed.", "");
        return;
    }
    // Reached only when nothing above ended the question. No key is held on its account, so the
    // keys are given back at once.
    if (now > askUntil_) endAsking("No key was pressed: nothing changed.", "");
}

} // namespace gw
