/*
 * Only forwards the owner to TForm; the control pointers start null.
 */
#include "OkCancl1.h"

TOKBottomDlg::TOKBottomDlg(TComponent* Owner)
    : TForm(Owner)
{
}
