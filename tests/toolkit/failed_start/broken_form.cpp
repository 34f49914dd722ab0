/*
 * Defines the form pointer, null until main passes it to CreateForm.
 */
#include "broken_form.h"

TBrokenForm* BrokenForm = nullptr;
