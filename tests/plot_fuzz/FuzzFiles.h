#pragma once
// The files a run loads and writes to: a plot's properties, data and
// annotations, and a file of every kind that the library's loads read (as
// the table of loads names the kinds), written once at the start from a
// plot of every kind of object, so that every seed loads the same files;
// and a folder for what the run saves, exports and prints (the program
// printer writes a PDF there).
#include <QString>

#include <map>

struct TFuzzFiles {
    QString Properties, Data, Annotations;
    std::map<QString, QString> OfKind; // "config", "words", "picture", ...
    QString Scratch(const QString &Name) const; // a file of the run's own folder
    QString Folder;
};

const TFuzzFiles &FuzzFiles();
