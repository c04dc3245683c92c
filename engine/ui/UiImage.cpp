/*
 * Registers the image component's data fields and operations, and guards two of its values: sprite
 * names are checked when they come from data, and the fill amount is clamped whenever it is set.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace gw {

// Fills `expected` only when the name is refused.
bool UiImage::acceptSprite(const std::string& name, std::string& expected) {
    bool ok = name.find('\0') == std::string::npos && (name.empty() || name[0] != '/');
    // Pictures come from the assets folder only: no absolute paths, no way up out of it.
    for (std::size_t start = 0; ok && start <= name.size();) {
        // With no further slash, find gives npos and min turns it into the end of the name. Whole
        // parts are compared, so "a/../b" is refused while "a..b" passes.
        std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) ok = false;
        start = end + 1;
    }
    if (!ok)
        expected = "a sprite: empty, \"builtin:<shape>\" or a picture inside the assets folder (no '..', no "
                   "absolute path), got '" +
                   name + "'";
    return ok;
}

void UiImage::reflect(TypeBuilder<UiImage>& t) {
    t.name("Image");
    t.field("color", &UiImage::color);
    t.field("raycastTarget", &UiImage::raycastTarget);
    t.checkedField("sprite", &UiImage::sprite, &UiImage::acceptSprite);
    t.field("imageType", &UiImage::type); // "type" names the component in data
    t.field("fillMethod", &UiImage::fillMethod);
    t.field("fillOrigin", &UiImage::fillOrigin);
    t.field("fillClockwise", &UiImage::fillClockwise);
    t.field("preserveAspect", &UiImage::preserveAspect);
    t.field("sliceBorder", &UiImage::sliceBorder);
    t.field("camera", &UiImage::camera);
    t.field("circular", &UiImage::circular);
    // Goes through the setter, so an amount from data is clamped like one set by code.
    t.property<float>(
        "fillAmount", [](const UiImage& i) { return i.fillAmount(); },
        [](UiImage& i, float v) { i.setFillAmount(v); });
    t.op("SetFillAmount", &UiImage::setFillAmount);
    t.op("SetAlpha", &UiImage::setAlpha);
    t.op("SetSprite", &UiImage::setSprite);
}

void UiImage::setFillAmount(float amount) {
    // NaN is tested first because std::clamp would hand it back unchanged. 1.5 becomes 1 and -0.2
    // becomes 0.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

} // namespace gw
