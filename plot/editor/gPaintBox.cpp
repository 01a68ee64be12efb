/*
 * Paints by calling the OnPaint handler, if one is set, with the box.
 */
#include "gPaintBox.h"

void TgPaintBox::Paint()
{
    if (OnPaint)
        OnPaint(this);
}
