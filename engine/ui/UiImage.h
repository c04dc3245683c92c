#pragma once
// A picture or a plain colour in the object's rectangle, optionally cut by a fill amount
// (horizontal, vertical or radial): progress bars and countdown spinners. Data name "Image".
//
// `sprite` names the picture: empty for a plain colour, "builtin:circle", "builtin:ring",
// "builtin:rounded" for shapes the UI draws itself (128 px), or a PNG file under the assets folder.
#include <string>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace gw {

class Camera;
template <class T> class TypeBuilder;

/// Simple stretches the picture over the rectangle; Sliced keeps its corners (`sliceBorder` sprite
/// pixels, drawn as as many canvas units) and stretches only the middle, for rounded panels; Filled
/// shows the part that the fill amount gives.
enum class ImageType { Simple, Filled, Sliced };

class UiImage : public Graphic {
public:
    static void reflect(TypeBuilder<UiImage>& t);

    std::string sprite;
    /// Sprite names from data: empty, "builtin:<shape>" or a picture inside the assets folder.
    static bool acceptSprite(const std::string& name, std::string& expected);
    /// A sprite file is at most this large.
    static constexpr std::size_t kMaxSpriteBytes = 32u << 20;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float sliceBorder = 24.0f;
    /// A camera that draws into a texture (a map view): the image shows that picture instead of the
    /// sprite, once the camera has drawn.
    Ref<Camera> camera;
    /// Cuts the picture to the circle inscribed in the rectangle (round map views).
    bool circular = false;

    float fillAmount() const { return fillAmount_; }
    /// Kept within [0, 1]: a spinner counting down reaches exactly 0, never below.
    void setFillAmount(float amount);
    void setSprite(const std::string& name) { sprite = name; }

private:
    float fillAmount_ = 1.0f;
};

} // namespace gw
