/*
 * Asks where to save through a TSaveDialog parented on the owning form, then copies the chosen
 * filter index back and adds the chosen filter's extension to the name when it lacks it.
 * AddFilterExtension keeps only the filter parts that start with '*' as patterns, numbered from 1
 * like FilterIndex.
 */
#include "gSaveDialog.h"

#include "FileDialogs.h"
#include "FreeWatch.h"
#include "Form.h"
#include "gUtilities.h"

#include <QFileInfo>

bool TgSaveDialog::Execute()
{
    TWinControl *parent = FindOwnerForm(this);
    // Without an owning form nothing is asked, and the call reports no choice.
    if (!parent)
        return false;
    TSaveDialog dialog;
    dialog.Filter = Filter;
    dialog.FilterIndex = FilterIndex;
    dialog.DefaultExt = DefaultExt;
    dialog.FileName = FileName;
    dialog.InitialDir = DefaultDir;
    bool chose = false;
    // A handler may free this question, or its owner with it, while it asks.
    if (!ComponentOutlivesCall(this, [&] { chose = dialog.Execute(dynamic_cast<TCustomForm *>(parent)); }) || !chose)
        return false;
    FilterIndex = dialog.FilterIndex;
    FileName = AddFilterExtension(dialog.FileName, Filter, FilterIndex, FReturnExt);
    return true;
}

QString TgSaveDialog::AddFilterExtension(const QString &Name, const QString &Filter, int FilterIndex,
                                         QString &ReturnExt)
{
    QStringList patterns;
    for (const QString &part : Filter.split(u'|'))
        if (part.startsWith(u'*'))
            patterns << part;
    ReturnExt.clear();
    // With Filter "Text|*.txt|Data|*.csv" and FilterIndex 2, ReturnExt becomes ".csv"; an index
    // out of range leaves it empty.
    if (FilterIndex >= 1 && FilterIndex <= patterns.size())
        ReturnExt = patterns[FilterIndex - 1].mid(1);
    if (ReturnExt.isEmpty() || ReturnExt == QLatin1String(".*"))
        return Name;
    const QString suffix = QFileInfo(Name).suffix();
    if (!suffix.isEmpty()) {
        // The first pattern that matches the name's extension counts.
        const QString own = QStringLiteral("*.") + suffix;
        // With "*.txt" chosen out of "*.txt" and "*.csv", "a.TXT" stays as it is, while "a.csv"
        // becomes "a.csv.txt" and "a.doc" becomes "a.doc.txt".
        for (int i = 0; i < patterns.size(); ++i)
            if (patterns[i].compare(own, Qt::CaseInsensitive) == 0)
                return i == FilterIndex - 1 ? Name : Name + ReturnExt;
    }
    return Name + ReturnExt;
}
