#pragma once
// Makes a link's outcome visible where it was pressed: "Opening <address> in your browser" as it is
// handed over, and, when no browser opens it (none set up, the launcher failed), that it could not
// be opened together with the address, so the player can type it elsewhere. Stays active itself and
// shows `notice` for `showSeconds` of real time.
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class Text;
template <class T> class TypeBuilder;

class LinkNotice : public Component {
public:
    static void reflect(TypeBuilder<LinkNotice>& t);

    Ref<GameObject> notice;
    Ref<Text> label;
    float showSeconds = 10.0f;

    static std::string openingMessage(const std::string& url);
    static std::string failedMessage(const std::string& url);

    void start() override;
    void update() override;

private:
    void say(const std::string& text);
    std::size_t seen_ = 0;
    double hideAt_ = -1.0;
};

} // namespace gw
