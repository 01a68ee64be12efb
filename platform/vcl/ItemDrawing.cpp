/*
 * Readies the owner's canvas on a painter for one owner-drawn item, then runs the item's drawing
 * under a handler guard and painting scope.
 */
#include "ItemDrawing.h"

#include "HandlerGuard.h"
#include "PaintingScope.h"

void DrawOwnerItem(TControl *Owner, TCanvas *Canvas, QPainter *Painter, const QRect &Rect, TOwnerDrawState State,
                   const std::function<void(const TRect &Rect)> &Draw)
{
    const TRect r = FromQRect(Rect);
    Canvas->Attach(Painter, TPoint(0, 0), r);
    Canvas->SetFont(Owner->Font());
    Canvas->Brush()->SetStyle(bsSolid);
    // Selected items take the highlight colours; others take the owner's colour and font colour.
    Canvas->Brush()->SetColor(State.Contains(odSelected) ? clHighlight : Owner->Color());
    Canvas->Font()->SetColor(State.Contains(odSelected) ? clHighlightText : Owner->Font()->Color());
    // The canvas is the owner's: gone with it when the drawing freed it.
    if (Owner->Outlives([&] { GuardHandler("item drawing", Owner->Name(), [&] {
            const TPaintingScope painting;
            Draw(r);
        }); }))
        Canvas->Detach();
}
