#include "platform/ui/ListBox.h"

#include "platform/text/TextCodec.h"

#include <QItemSelectionModel>
#include <QListWidget>

namespace {

QListWidget* ListOf(QWidget* widget) { return dynamic_cast<QListWidget*>(widget); }

}  // namespace

void CListBox::ResetContent()
{
    if (QListWidget* list = ListOf(Widget())) {
        list->clear();
        // The next items show from the top, wherever the last ones were scrolled to.
        list->scrollToTop();
    }
}

int CListBox::AddString(const CString& text)
{
    QListWidget* list = ListOf(Widget());
    if (list == nullptr) {
        return LB_ERR;
    }
    list->addItem(TextFromBytes(text));
    return list->count() - 1;
}

int CListBox::GetCount() const
{
    QListWidget* list = ListOf(Widget());
    return list != nullptr ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const
{
    QListWidget* list = ListOf(Widget());
    if (list == nullptr) {
        return LB_ERR;
    }
    // A list box selects one item at most: the one selection range holds it.
    const QItemSelection selection = list->selectionModel()->selection();
    return selection.isEmpty() ? LB_ERR : selection.front().top();
}

int CListBox::SetCurSel(int index)
{
    QListWidget* list = ListOf(Widget());
    if (list == nullptr) {
        return LB_ERR;
    }
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index);
    // The selected item is scrolled into view, also when it was current already.
    list->scrollToItem(list->item(index));
    return index;
}

int CListBox::GetText(int index, CString& text) const
{
    QListWidget* list = ListOf(Widget());
    if (list == nullptr || index < 0 || index >= list->count()) {
        text.Empty();
        return LB_ERR;
    }
    text = EncodeUtf8(list->item(index)->text());
    return text.GetLength();
}
