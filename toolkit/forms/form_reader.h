#pragma once

#include "sysutils.h"

class TComponent;
struct QMetaObject;

// The component class of that name that a description may create, or null. Each has a
// Q_INVOKABLE constructor taking its owner.
using ClassLookup = const QMetaObject* (*)(const String& name);

// Reads the stored descriptions of the root's classes over it, the base class's first: each
// class that has one names it in its "Description" class info (a resource path). Components
// are created in the order written, with the properties written, and raise no event meanwhile.
// Anything the description names that does not exist raises EReadError naming the file, the
// line and the word. The classes that may be created are those the lookup knows.
void ReadFormDescriptions(TComponent& root, ClassLookup classes);

// Reads the descriptions given as texts, in order, over the root. The first one describes the
// root's object, the others mark what they take over as inherited.
struct Description {
    String FileName;
    String Text;
};
void ReadDescriptions(
    TComponent& root, const std::vector<Description>& descriptions, ClassLookup classes);
