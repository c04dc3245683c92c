#pragma once
// The first scene's controller: the privacy-policy consent on the very first run, then a loading
// panel for 8.5 s and the main menu (scene 1).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

template <class T> class TypeBuilder;

class Splash : public Component {
public:
    static void reflect(TypeBuilder<Splash>& t);

    static constexpr double kDelay = 8.5;
    static constexpr int kMenuScene = 1;

    Ref<GameObject> privacyPanel;
    Ref<GameObject> loadingPanel;

    void start() override;
    void Agree();
    /// Opens the policy page in the browser; only web links (http, https) are followed.
    void OpenURL(std::string url);
    Routine StartDelay();

private:
    void showLoading();
    bool waiting_ = false;
};

/// Whether `url` is a web link the front end may hand to the browser.
bool isWebLink(const std::string& url);

} // namespace gw
