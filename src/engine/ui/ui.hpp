#pragma once

// Everything that a layout function needs. Game components include only the widgets that they use.
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/in_front.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/star.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/widgets.hpp"
