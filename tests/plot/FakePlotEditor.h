/*
 * A test double for the plot editor interface that keeps list entries by kind, selected indexes
 * and the active page of each page control exactly as the master sets them, and answers the
 * master's queries from that state. Page shows, removals, renames, stores and editor shows are
 * recorded as text in a log. Every instance shares the log and the made and freed counters, which
 * nothing here resets, so made - freed gives the number of editors still alive.
 */
#pragma once
#include "gPlotEditorInterface.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

// Records what the master asks of it; pages as plain numbers.
class TFakeEditor : public IgPlotEditor {
public:
    static inline int made = 0, freed = 0;
    static inline QStringList log;
    TFakeEditor() { ++made; }
    ~TFakeEditor() override { ++freed; }
    bool closing = false;
    // Indexing with lists[Kind] creates an empty list for a kind not seen before.
    std::map<int, std::vector<TgPlotObject *>> lists;
    std::map<int, int> selected;
    // Indexed by page control and zero-initialised, so every control reports page 0 until it is
    // set.
    std::array<int, iepCount> pages{};
    // Translate rewrites these captions in place, so tests can see which texts went through the
    // translation function.
    QStringList captions{QStringLiteral("Edit..."), QStringLiteral("Channels")};

    bool Closing() const override { return closing; }
    void UpdateAll() override {}
    void SetPlotComponent(TComponent *) override {}
    void UpdateKindEdit(TgPlotEditorKind) override {}
    void AddListEntry(TgPlotEditorKind Kind, TgPlotObject *Object) override { lists[Kind].push_back(Object); }
    void SelectListEntry(TgPlotEditorKind Kind, int Index) override { selected[Kind] = Index; }
    void DeleteListEntry(TgPlotEditorKind Kind, TgPlotObject *Object) override
    {
        auto &l = lists[Kind];
        // The erase-remove idiom drops every copy of Object from the list, not just the first.
        l.erase(std::remove(l.begin(), l.end(), Object), l.end());
    }
    void FollowRemoval(TgPlotEditorKind Kind) override { log << QStringLiteral("follow %1").arg(Kind); }
    int ListEntryCount(TgPlotEditorKind Kind) const override
    {
        auto it = lists.find(Kind);
        // find is used instead of operator[], which a const method cannot call and which would add
        // an empty entry. A kind never added counts as 0.
        return it == lists.end() ? 0 : static_cast<int>(it->second.size());
    }
    void ShowKindPage(TgPlotEditorKind Kind) override { log << QStringLiteral("page %1").arg(Kind); }
    void FollowRename(TgPlotEditorKind, const QString &OldName, const QString &NewName) override
    {
        log << OldName + QStringLiteral(" -> ") + NewName;
    }
    // Every page control reports 5 pages, whatever is asked.
    int PageCount(TgPlotEditorPageControl) const override { return 5; }
    int ActivePageIndex(TgPlotEditorPageControl Control) const override { return pages[Control]; }
    void SetActivePageIndex(TgPlotEditorPageControl Control, int Index) override { pages[Control] = Index; }
    void SetChannelButtonsVisible(bool) override {}
    void LoadControlPage() override {}
    void StoreControlPage() override { log << QStringLiteral("store"); }
    void CenterOnScreen() override {}
    void Show(bool StayOnTop) override
    {
        log << (StayOnTop ? QStringLiteral("show") : QStringLiteral("modal"));
        // Only the modal show moves the main control to page 3. A stay-on-top show leaves the
        // pages as they were.
        if (!StayOnTop)
            pages[iepMain] = 3; // the user leaves page 3 open
    }
    void Translate(const std::function<QString(const QString &)> &T) override
    {
        // Each caption is replaced, in order, by what T returns for it.
        for (QString &c : captions)
            c = T(c);
    }
};
