/*
 * Keeps the installed host's pointer, which it never deletes.
 */
#include "forms_host.h"

namespace {

TFormsHost* installed = nullptr;

} // namespace

TFormsHost* FormsHost()
{
    return installed;
}

void SetFormsHost(TFormsHost* host)
{
    installed = host;
}
