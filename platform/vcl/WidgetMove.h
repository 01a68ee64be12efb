#pragma once

class QWidget;

// Places Widget in NewParent (none: it stands alone), as QWidget::setParent
// does; every move by the layer of a widget that is part of a window goes
// through here (a window's own records of a focus move with it). Qt lets go of
// a focus inside Widget before it moves it, and the focus-out reaches
// handlers: one that gives the focus back inside Widget meanwhile (a question
// it asks ends, and the old window takes the activation back) leaves the old
// window, and the widgets between, recording a focused widget they no longer
// hold, which Qt reads as that window's activation changes, freed or not.
// What they still record is let go once Widget has moved. Reaches handlers;
// what they free waits until the move is done.
void MoveWidget(QWidget *Widget, QWidget *NewParent);
