#pragma once
// The controls screen (settings → CONTROLS): every action and axis of the key map, a page a machine
// (ControlsGroup), each row with its keys and pad buttons (KeyBindingRow). Pressing a slot asks for
// the new key or pad button: the next one pressed takes the slot (Escape, the pad's Start, a click
// elsewhere or `askSeconds` without a press leave it as it was; Delete empties it). A row has two
// slots of each, so a second binding is one more slot. A key that two bindings of one group (or of
// groups in play together) would share is a conflict: both slots show red, the status line names
// them, nothing is saved and the screen cannot be left until one of them changes. A row's RESET gives
// it its defaults, RESET ALL (pressed twice) every row.
//
// Every change without a conflict goes straight into play and into keymap.json through KeyMapStore
// (the atomic writer of the preferences), so the captions of every panel read it at once. A file
// that could not be read, or written, is said on the status line; the old file is never lost.
//
// While it asks, the keys are the screen's (UiSystem::setKeysTaken): the focus neither moves nor
// presses, and it takes them back only once the key pressed has been let go, so the Return that was
// just bound does not press the slot again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/KeyMap.h"

namespace gw {

class ControlsGroup;
class KeyBindingRow;
class Text;
template <class T> class TypeBuilder;

class ControlsScreen : public Component {
public:
    static void reflect(TypeBuilder<ControlsScreen>& t);

    /// The object whose children are the groups (ControlsGroup), one shown at a time.
    Ref<GameObject> groups;
    /// "DRIVING  1 / 11".
    Ref<Text> groupTitle;
    /// What the screen asks, what went wrong, what conflicts.
    Ref<Text> status;
    Ref<Text> resetAllLabel;
    /// The panel the screen was opened from, hidden while it shows.
    Ref<GameObject> returnTo;
    /// Also hidden while the screen shows: what stays uncovered round its edges (the menu's top bar
    /// would show its avatar at the screen's rounded corner).
    Ref<GameObject> hideWhileOpen;
    float askSeconds = 8.0f;

    struct Conflict {
        int rowA = -1, rowB = -1;
        std::string name; ///< the shared key, or pad button
        bool pad = false;
    };

    // Operations for the panel's buttons.
    void Open();
    void Close();
    void NextGroup();
    void PreviousGroup();
    void ResetAll();

    /// Asks for the key or pad button of a row's slot (what pressing the slot does).
    void choose(int row, int slot);
    void resetRow(int row);
    void showGroup(int index);

    bool asking() const { return askRow_ >= 0; }
    int shownGroup() const { return shown_; }
    int groupCount() const { return static_cast<int>(groups_.size()); }
    /// The rows, in the order of the groups.
    std::vector<KeyBindingRow*> rows() const;
    /// The row binding `entry`, or -1.
    int rowOf(const KeyMapEntry& entry) const;
    int groupOf(int row) const;
    /// The map as the screen shows it (with a conflict, not yet in play).
    const KeyMap& shownMap() const { return working_; }
    std::vector<Conflict> conflicts() const { return conflictsIn(working_); }
    std::vector<Conflict> conflictsIn(const KeyMap& map) const;
    std::string statusText() const;

    void start() override;
    void update() override;

private:
    void build();
    void bind(const std::string& name);
    void clearSlot();
    void endAsking(const std::string& message, const std::string& heldKey);
    void commit(const std::string& done);
    void refresh();
    void say(const std::string& message, bool problem = false);
    bool related(int groupA, int groupB) const;
    std::string rowName(int row) const;
    std::string conflictText(const Conflict& c) const;

    bool built_ = false;
    std::vector<Ref<GameObject>> groups_;
    std::vector<Ref<KeyBindingRow>> rows_;
    std::vector<int> rowGroup_;
    std::vector<std::vector<bool>> related_;
    KeyMap working_;
    int shown_ = 0;
    int askRow_ = -1, askSlot_ = 0;
    double askUntil_ = 0.0;
    std::int64_t askFrame_ = 0;
    std::string heldKey_; // the key that ended the asking: the keys stay taken until it is let go
    double resetArmedUntil_ = -1.0;
};

} // namespace gw
