#pragma once
// The files a run loads and writes to: a plot's properties, data and
// annotations, written once at the start from a plot of every kind of
// object, so that every seed loads the same files; and a folder for what
// the run saves, exports and prints (the program printer writes a PDF there).
#include <QString>

struct TFuzzFiles {
    QString Properties, Data, Annotations;
    QString Scratch(const QString &Name) const; // a file of the run's own folder
    QString Folder;
};

const TFuzzFiles &FuzzFiles();
