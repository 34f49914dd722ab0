#include "application.h"
#include "toolkit_test_main.h"

#include <QApplication>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(TShowRequest)

namespace {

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

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleFromFileName_data();
    void titleFromFileName();
    void takeShowRequest_data();
    void takeShowRequest();
    void initializeUsesTheRunningApplication();
};

void TestApplication::titleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("lower case name") << "ovaline"
                                     << "ovaline";
    QTest::newRow("directory, upper case, extension") << "/usr/bin/OVALINE.exe"
                                                      << "Ovaline";
    QTest::newRow("several dots: text before the first") << "dravel.x.y"
                                                         << "dravel";
    QTest::newRow("mixed case") << "Abc"
                                << "Abc";
    QTest::newRow("relative directory with a dot") << "./build.d/bin/OVALINE"
                                                   << "Ovaline";
}

void TestApplication::titleFromFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

void TestApplication::takeShowRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TShowRequest>("request");
    QTest::addColumn<QStringList>("kept");

    const QString program = QStringLiteral("ovaline");
    QTest::newRow("no arguments") << QStringList { program } << TShowRequest::Normal
                                  << QStringList { program };
    QTest::newRow("-iconic") << QStringList { program, "-iconic" } << TShowRequest::Minimized
                             << QStringList { program };
    QTest::newRow("-maximized") << QStringList { program, "-maximized" } << TShowRequest::Maximized
                                << QStringList { program };
    QTest::newRow("others kept in order around it") << QStringList { program, "a", "-iconic", "b",
        "c" } << TShowRequest::Minimized << QStringList { program, "a", "b", "c" };
    QTest::newRow("unknown options kept")
        << QStringList { program, "-iconify", "-maximised", "--iconic" } << TShowRequest::Normal
        << QStringList { program, "-iconify", "-maximised", "--iconic" };
    QTest::newRow("program name is not an option")
        << QStringList { "-iconic", "x" } << TShowRequest::Normal << QStringList { "-iconic", "x" };
    QTest::newRow("empty vector") << QStringList {} << TShowRequest::Normal << QStringList {};
}

void TestApplication::takeShowRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(TShowRequest, request);
    QFETCH(QStringList, kept);

    Arguments argv(arguments);
    int argc = argv.Count;
    QCOMPARE(TApplication::TakeShowRequest(argc, argv.Vector()), request);
    QCOMPARE(argc, int(kept.size()));
    argv.Count = argc;
    QCOMPARE(argv.Kept(), kept);
    QVERIFY(argv.NullTerminated());
    QVERIFY(argv.SentinelIntact());
}

// Under a test the application already exists; Initialize takes it over rather than making one.
void TestApplication::initializeUsesTheRunningApplication()
{
    QCoreApplication* running = QCoreApplication::instance();
    Arguments argv({ "/opt/x/DRAVEL.bin", "-maximized", "file" });
    int argc = argv.Count;
    Application->Initialize(argc, argv.Vector());

    QCOMPARE(QCoreApplication::instance(), running);
    QCOMPARE(argc, 2);
    argv.Count = argc;
    QCOMPARE(argv.Kept(), QStringList({ "/opt/x/DRAVEL.bin", "file" }));
    QCOMPARE(Application->ShowRequest(), TShowRequest::Maximized);
    QCOMPARE(Application->Title(), QStringLiteral("Dravel"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Dravel"));
    QVERIFY(!QApplication::quitOnLastWindowClosed());
}

TK_TEST_MAIN(TestApplication)
#include "tst_application.moc"
