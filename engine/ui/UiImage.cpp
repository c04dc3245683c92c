#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace gw {

void UiImage::reflect(TypeBuilder<UiImage>& t) {
    t.name("Image");
    t.field("color", &UiImage::color);
    t.field("raycastTarget", &UiImage::raycastTarget);
    t.field("sprite", &UiImage::sprite);
    t.field("imageType", &UiImage::type); // "type" names the component in data
    t.field("fillMethod", &UiImage::fillMethod);
    t.field("fillOrigin", &UiImage::fillOrigin);
    t.field("fillClockwise", &UiImage::fillClockwise);
    t.field("preserveAspect", &UiImage::preserveAspect);
    t.field("sliceBorder", &UiImage::sliceBorder);
    t.field("camera", &UiImage::camera);
    t.field("circular", &UiImage::circular);
    t.property<float>(
        "fillAmount", [](const UiImage& i) { return i.fillAmount(); },
        [](UiImage& i, float v) { i.setFillAmount(v); });
    t.op("SetFillAmount", &UiImage::setFillAmount);
    t.op("SetAlpha", &UiImage::setAlpha);
    t.op("SetSprite", &UiImage::setSprite);
}

void UiImage::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

} // namespace gw
