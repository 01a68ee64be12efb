#pragma once
#include "Strings.h"

#include <QtGlobal>

#include <functional>

class QComboBox;
class QListWidget;

// TStrings that keep their lines in a Qt item widget, so that the control
// and its Items never disagree. Objects ride along as item data.
class TComboBoxStrings : public TStrings {
public:
    // Deleting is told once of each item about to go, with its index while
    // it is still there; it answers false when what it reached freed the
    // combo box (and with it these strings). What it reaches may change the
    // list, as TCustomComboBox::ItemDeleting says.
    TComboBoxStrings(QComboBox *Box, std::function<bool(int Index)> Deleting)
        : box_(Box), deleting_(std::move(Deleting))
    {
    }
    int Count() const override;
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    TObject *GetObject(int Index) const override;
    void PutObject(int Index, TObject *AObject) override;
    void Insert(int Index, const QString &S) override;
    void Delete(int Index) override;
    void Clear() override;

private:
    void Check(int Index, bool allowEnd = false) const;
    // An item's mark: 0 for one not told of; P (positive) for one not told
    // of yet that the Clear numbered P is to tell of; -N for one told of by
    // notice N, which takes it away once the notices are over.
    qlonglong Mark(int Index) const;
    void SetMark(int Index, qlonglong Value);
    // The first item at or after From that is marked Pending, or -1.
    int FirstPending(qlonglong Pending, int From) const;
    QComboBox *box_;
    std::function<bool(int Index)> deleting_;
    qlonglong deletions_ = 0;
};

class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(QListWidget *List, bool *FromCode) : list_(List), fromCode_(FromCode) {}
    int Count() const override;
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    TObject *GetObject(int Index) const override;
    void PutObject(int Index, TObject *AObject) override;
    void Insert(int Index, const QString &S) override;
    void Delete(int Index) override;
    void Clear() override;
    // Sorted: Add puts an entry after those whose text sorts before it or
    // equal (letter case aside); switching it on sorts the entries there,
    // each with its object, the chosen one staying chosen.
    int Add(const QString &S) override;
    bool Sorted() const { return sorted_; }
    void SetSorted(bool Value);

private:
    void Check(int Index, bool allowEnd = false) const;
    QListWidget *list_;
    bool *fromCode_;
    bool sorted_ = false;
};
