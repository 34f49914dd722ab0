#pragma once

// Walks the application's accessible tree as a screen reader does, from the application down.
#include <QAccessible>
#include <QApplication>
#include <QStringList>

namespace accessible_tree_detail {

inline QString nodeName(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(qAccessibleRoleString(node->role())),
            node->text(QAccessible::Name),
            object ? QString::fromLatin1(object->metaObject()->className()) : QString());
}

// NOTE: a list that reached one of its own ancestors would walk for ever; the depth ends it.
inline void walk(
    QAccessibleInterface* node, const QString& path, int depth, QStringList& stray, int& count)
{
    if (depth > 40) {
        stray.append(path + QStringLiteral(": deeper than 40"));
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) {
            stray.append(path + QStringLiteral(": child %1 is missing").arg(i));
            continue;
        }
        ++count;
        const QString childPath = path + QStringLiteral(" / ") + nodeName(child);
        QAccessibleInterface* parent = child->parent();
        if (!parent || parent->indexOfChild(child) < 0)
            stray.append(childPath + QStringLiteral(": not listed by its parent ")
                + (parent ? nodeName(parent) : QStringLiteral("(none)")));
        walk(child, childPath, depth + 1, stray, count);
    }
}

} // namespace accessible_tree_detail

// The nodes under the application that their own parent does not list, each by its path, and
// how many nodes were walked.
inline QStringList StrayAccessibles(int* walked = nullptr)
{
    QStringList stray;
    int count = 0;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    accessible_tree_detail::walk(root, accessible_tree_detail::nodeName(root), 0, stray, count);
    if (walked)
        *walked = count;
    return stray;
}
