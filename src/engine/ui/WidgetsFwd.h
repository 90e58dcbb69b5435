/*
 * Forward-declares UI classes so that a header can name them in pointers or references without
 * including their definitions.
 */
#pragma once

namespace engine
{
class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class GridLayout;
class Image;
class InputField;
class LayoutElement;
class RawImage;
class ScrollView;
class Scrollbar;
class Slider;
class Sprite;
class Text;
class TextAnimation;
class Texture;
class Toggle;
class ToggleGroup;
class UiRect;
} // namespace engine
