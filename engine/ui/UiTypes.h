#pragma once
namespace gw {

class TypeRegistry;

/// Registers the UI's component types for data: Canvas, RectTransform, Image, Text, Button, Slider,
/// InputField, ScrollView, DragArea, PointerEvents, FocusHint.
void registerUiTypes(TypeRegistry& registry);

} // namespace gw
