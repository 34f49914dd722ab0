#pragma once

#include "colors.h"
#include "sysutils.h"

// What a colour is called in the interface's language: the name of one of the sixteen basic
// colours, otherwise its value as it shows now, "#rrggbb".
String ColorName(TColor color);
