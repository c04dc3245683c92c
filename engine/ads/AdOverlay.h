#pragma once
// The component on the ad overlay's root: its operation closes the full-screen ad on the screen,
// as the close control does ("call //AdOverlay AdOverlay.CloseAd" in a script).
#include <memory>

#include "engine/core/Component.h"

namespace gw {

class MobileAds;
template <class T> class TypeBuilder;

class AdOverlay : public Component {
public:
    static void reflect(TypeBuilder<AdOverlay>& t);
    void CloseAd();
};

} // namespace gw
