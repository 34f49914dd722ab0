#pragma once

#include "sysutils.h"

struct QMetaObject;

// The component classes that stored descriptions may name. Each has a Q_INVOKABLE constructor
// taking its owner.
void RegisterClass(const QMetaObject& meta);
// The registered class of that name, or null.
const QMetaObject* FindClass(const String& name);
