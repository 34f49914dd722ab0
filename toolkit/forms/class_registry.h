#pragma once

#include "form_reader.h"

// The toolkit's own component classes, the lookup that the application hands the reader.
const QMetaObject* FindClass(const String& name);
