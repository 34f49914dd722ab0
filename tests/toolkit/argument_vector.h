#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// An argument vector as main receives it: writable strings and a null after the last.
class Arguments {
public:
    explicit Arguments(const QStringList& texts)
    {
        for (const QString& text : texts)
            m_storage.push_back(text.toLocal8Bit());
        for (QByteArray& text : m_storage)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
        // NOTE: a sentinel past the terminating null shows whether anything writes beyond it.
        m_pointers.push_back(m_sentinel.data());
        Count = int(texts.size());
    }

    char** Vector() { return m_pointers.data(); }
    bool SentinelIntact() const { return m_pointers.back() == m_sentinel.data(); }

    QStringList Kept() const
    {
        QStringList kept;
        for (int i = 0; i < Count; ++i)
            kept << QString::fromLocal8Bit(m_pointers[std::size_t(i)]);
        return kept;
    }
    bool NullTerminated() const { return m_pointers[std::size_t(Count)] == nullptr; }

    int Count = 0;

private:
    std::vector<QByteArray> m_storage;
    std::vector<char*> m_pointers;
    QByteArray m_sentinel = "sentinel";
};
