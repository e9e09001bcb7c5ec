/*
 * Gives a QListWidget an accessible interface with one child per row and an extra action,
 * activate. The installed factory answers for list widgets; the list's interface then makes an
 * item's interface when it is first asked for, registers it with QAccessible and keeps its id
 * under the row number. Inserted or removed rows and a model reset drop all of these ids and
 * interfaces. List and item offer the action under the same name, and both end in
 * ActivateSelected, which queues the double-click signal instead of emitting it within the
 * request.
 */
#include "platform/ui/AccessibleListBox.h"

#include <QAccessibleWidget>
#include <QListWidget>
#include <QPointer>

#include <map>

namespace {

const QString kActivate = QStringLiteral("activate");

// Null when nothing is selected; of several selected items the first one reported counts.
QListWidgetItem* SelectedItem(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

bool CanActivate(const QListWidget* list) { return list->isEnabled() && SelectedItem(list) != nullptr; }

// Runs after the request's answer, as the pointer's double-click on the selected item would.
void ActivateSelected(QListWidget* list)
{
    // The list is the context object, so Qt drops the queued call if the list is destroyed first.
    QMetaObject::invokeMethod(
        list,
        [list] {
            // Tested again, because the selection or the enabled state may have changed since the
            // call was queued.
            if (QListWidgetItem* item = SelectedItem(list); item != nullptr && list->isEnabled()) {
                emit list->itemDoubleClicked(item);
            }
        },
        Qt::QueuedConnection);
}

QString ActivateDescription() { return QStringLiteral("Does what a double-click on the selected item does"); }

class AccessibleListBox;

// Stands for a row number, not for a particular item: the item is looked up on each call, so after
// rows shift the same object would describe another one.
class AccessibleListItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleListItem(QListWidget* list, int row) : m_list(list), m_row(row) {}

    // The guarded pointer becomes null when the list is destroyed, and the row may lie past the
    // end of a shortened list.
    bool isValid() const override { return m_list != nullptr && m_row < m_list->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list != nullptr ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? Item()->text() : QString();
    }

    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        // visualItemRect answers in viewport coordinates, so the corner is mapped from the
        // viewport; mapping it from the list would be off by the frame.
        const QRect shown = m_list->visualItemRect(Item());
        return QRect(m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = Item()->isSelected();
        // Keyboard focus belongs to the list widget; its current row is the item that shares it.
        state.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
        state.disabled = !m_list->isEnabled();
        // An item scrolled wholly out of the viewport leaves an empty intersection; one that shows
        // in part still counts as visible.
        state.invisible = m_list->visualItemRect(Item()).intersected(m_list->viewport()->rect()).isEmpty();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed: the action base lies at another address than the first base, and the
        // caller reads the void pointer as that very type.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        // Offered only on a selected item, since ActivateSelected acts on the list's selection and
        // not on this row.
        return isValid() && Item()->isSelected() && m_list->isEnabled() ? QStringList{kActivate} : QStringList{};
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == kActivate && actionNames().contains(kActivate)) {
            ActivateSelected(m_list);
        }
    }

    QString localizedActionDescription(const QString& actionName) const override
    {
        return actionName == kActivate ? ActivateDescription() : QString();
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        return actionName == kActivate ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    // Dereferences the list unchecked, so callers ask isValid first.
    QListWidgetItem* Item() const { return m_list->item(m_row); }

    QPointer<QListWidget> m_list;
    int m_row;
};

class AccessibleListBox : public QAccessibleWidget {
public:
    explicit AccessibleListBox(QListWidget* list) : QAccessibleWidget(list, QAccessible::List)
    {
        // The items' interfaces are made again whenever the rows change.
        QAbstractItemModel* model = list->model();
        for (const auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            QObject::connect(model, change, &m_watch, [this] { ForgetItems(); });
        }
        // Clearing a list widget resets its model without reporting removed rows, so the reset
        // needs a connection of its own.
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_watch, [this] { ForgetItems(); });
    }
    // QAccessible owns the registered item interfaces and the map holds mere ids, so they must be
    // deleted explicitly.
    ~AccessibleListBox() override { ForgetItems(); }

    int childCount() const override { return List()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        // focusChild relies on this check: currentRow is -1 when there is no current item, which
        // gives null here.
        if (index < 0 || index >= List()->count()) {
            return nullptr;
        }
        auto found = m_items.find(index);
        if (found == m_items.end()) {
            // Registration hands the object over to QAccessible. A second request for the same row
            // finds the id and returns the same object, which lets indexOfChild compare pointers.
            found =
                m_items.emplace(index, QAccessible::registerAccessibleInterface(new AccessibleListItem(List(), index)))
                    .first;
        }
        return QAccessible::accessibleInterface(found->second);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only rows already asked for are searched, which is enough because child is where item
        // interfaces are made.
        for (const auto& [row, id] : m_items) {
            if (QAccessible::accessibleInterface(id) == child) {
                return row;
            }
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        return List()->hasFocus() ? child(List()->currentRow()) : nullptr;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, while itemAt expects viewport ones; empty space
        // below the last row gives null.
        const QPoint local = List()->viewport()->mapFromGlobal(QPoint(x, y));
        const QListWidgetItem* item = List()->itemAt(local);
        return item != nullptr ? child(List()->row(item)) : nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (CanActivate(List())) {
            names << kActivate;
        }
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == kActivate) {
            // A client may name the action without having asked whether it is offered just now, so
            // the condition is tested here too.
            if (CanActivate(List())) {
                ActivateSelected(List());
            }
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    QString localizedActionDescription(const QString& actionName) const override
    {
        return actionName == kActivate ? ActivateDescription()
                                       : QAccessibleWidget::localizedActionDescription(actionName);
    }

private:
    // The cast holds because ListBoxFactory creates this class for a QListWidget only.
    QListWidget* List() const { return static_cast<QListWidget*>(widget()); }

    void ForgetItems()
    {
        for (const auto& [row, id] : m_items) {
            QAccessible::deleteAccessibleInterface(id);
        }
        m_items.clear();
    }

    // Mutable because child is const in Qt's interface yet fills the map on demand.
    mutable std::map<int, QAccessible::Id> m_items;
    // Ends the watch of the rows with the interface.
    QObject m_watch;
};

// Null leaves the object to the other factories and at last to Qt's own interfaces.
QAccessibleInterface* ListBoxFactory(const QString&, QObject* object)
{
    auto* list = qobject_cast<QListWidget*>(object);
    return list != nullptr ? new AccessibleListBox(list) : nullptr;
}

}  // namespace

void InstallAccessibleListBoxes() { QAccessible::installFactory(ListBoxFactory); }
