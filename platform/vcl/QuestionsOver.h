#pragma once

class QWidget;

// Ends, as cancelled, the questions standing over Window: the Qt dialogs and
// message boxes opened with Window (or a widget inside it) as their parent,
// and, when Window is a window, the modal forms whose windows stand over it.
// A dialog is rejected (its loop returns as cancelled), a form is hidden (its
// ShowModal returns mrCancel), and each ends the questions over its own
// window in turn. Every path that takes a window away (it is freed, closed or
// hidden) goes through here, so that no question outlives the window it was
// asked over. Reaches the questions' handlers, which may free anything.
void EndQuestionsOver(QWidget *Window);
