#pragma once

#include "sysutils.h"

struct QMetaObject;

// The component class of that name that stored descriptions may create, or null. Each has a
// Q_INVOKABLE constructor taking its owner.
const QMetaObject* FindClass(const String& name);
