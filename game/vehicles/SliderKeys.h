#pragma once
// Keys and a stick on a jointed machine's panel: a held key-map axis pushes the usable slider to its
// end, as a finger would, and letting go brings it back to the middle, as lifting the finger does.
#include <string_view>

namespace gw {

class Input;
class Slider;

enum class SliderKeyPush { None, Pushed, Released };

/// One frame of `axis` on `slider`; `held` remembers across frames whether the keys hold it.
/// Pushed: the slider was set to an end (call its change handler); Released: it went back to 0.
SliderKeyPush pushSliderByAxis(const Input& input, Slider& slider, std::string_view axis, bool& held);

} // namespace gw
