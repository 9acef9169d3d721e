#pragma once

// For headers that only hold a `Ref` to a widget.
namespace kb::ui {

class Button;
class Canvas;
class CanvasGroup;
class Control;
class Drawing;
class Dropdown;
class Element;
class Graphic;
class Image;
class Layout;
class ModelView;
class Node;
class Pen;
class PointerEvents;
class ProgressBar;
class ScrollView;
class Slider;
class Star;
class StarRow;
class Text;
class TextInput;
class Toggle;
class ToggleGroup;
struct Pointer;

} // namespace kb::ui
