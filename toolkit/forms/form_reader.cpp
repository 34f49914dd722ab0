/*
 * Builds a component tree from text descriptions, driven by Qt's meta-object system. A root's
 * class chain yields a list of descriptions, base class first, and one Reader takes them in that
 * order, so that later ones reopen and change what earlier ones made. Within a description, nested
 * objects are read by recursion over a shared line position, and values go in through the
 * properties of the same names. References between components are put aside while reading and
 * resolved in Finish, which must run once after the last Read and also ends the loading state.
 * Errors found in the text are thrown as EReadError with the file name and line.
 */
#include "form_reader.h"

#include "colors.h"
#include "component.h"
#include "description_lexer.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <vector>

namespace {

// A reference to a component that can be resolved only once every component is read.
struct Fixup {
    // Not owned, and used only in Finish, so it must live until then. For a dotted path this is
    // the inner object, not the component.
    QObject* Target;
    QMetaProperty Property;
    QString Name;
    // Taken when the line is read: by the time Finish runs, the reader's own position has moved on
    // to the end of the last description.
    QString Where;
};

// How deep objects may nest inside the root.
constexpr int maxNesting = 32;

// One instance serves the whole chain of descriptions, since the lists of loading components and
// open references gather across them.
class Reader {
public:
    Reader(TComponent& root, ClassLookup classes)
        : m_root(root)
        , m_classes(classes)
    {
    }

    void Read(const Description& description, bool first);
    void Finish();

private:
    [[noreturn]] void Fail(const QString& message) const;
    QString Where() const;
    void ReadObject(TComponent* enclosing, int depth);
    TComponent* Begin(const QString& keyword, const QString& name, const QString& className,
        TComponent* enclosing, bool top);
    TComponent* CreateComponent(
        const QString& name, const QString& className, TComponent* enclosing);
    void ReadProperty(TComponent& component, const QString& path, LineLexer& lexer);
    void Assign(QObject& target, const QMetaProperty& property, LineLexer& lexer);
    QVariant EnumValue(const QMetaProperty& property, const Token& token, LineLexer& lexer);
    QVariant Handler(const QString& name);
    int Integer(const Token& token) const;
    void BindField(TComponent& component);
    bool NextLine();
    Token Expect(TokenKind kind, const QString& what, LineLexer& lexer);
    void ExpectLineEnd(LineLexer& lexer, const QString& after);
    void SetName(TComponent& component, const QString& name);

    TComponent& m_root;
    ClassLookup m_classes;
    QString m_fileName;
    // Owns the text that m_line views, so it may be replaced only where NextLine sets m_line again
    // before its next use.
    QStringList m_lines;
    // Counts from zero; -1 stands before the first line, as NextLine steps forward before it
    // looks.
    int m_lineIndex = -1;
    int m_lastLineRead = 0;
    QStringView m_line;
    // Components in the order their loading began, without the root. One that a later description
    // reopens is entered again.
    std::vector<TComponent*> m_loading;
    std::vector<Fixup> m_fixups;
};

QString Reader::Where() const
{
    return QStringLiteral("%1:%2").arg(m_fileName).arg(m_lineIndex + 1);
}

// The message is one line of printable text: a control character in a word shows as its code.
[[noreturn]] void throwReadError(const QString& where, const QString& message)
{
    // A tab, for one, shows as \x09.
    QString shown;
    for (const QChar c : message) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    // Both parts are filled in by one call, so a "%1" inside the message itself stays as it is.
    throw EReadError(QStringLiteral("%1: %2").arg(where, shown));
}

void Reader::Fail(const QString& message) const
{
    throwReadError(Where(), message);
}

bool Reader::NextLine()
{
    while (++m_lineIndex < m_lines.size()) {
        // Trimming also drops the carriage return that a split at line feeds leaves behind.
        m_line = QStringView(m_lines[m_lineIndex]).trimmed();
        if (!m_line.isEmpty() && !m_line.startsWith(QLatin1Char('#'))) {
            m_lastLineRead = m_lineIndex;
            return true;
        }
    }
    // What is missing at the end is reported at the last line there is.
    m_lineIndex = m_lastLineRead;
    return false;
}

Token Reader::Expect(TokenKind kind, const QString& what, LineLexer& lexer)
{
    // The token is consumed whether it fits or not; a misfit ends the reading anyway.
    Token token = lexer.Next();
    if (token.Kind != kind)
        Fail(QStringLiteral("%1 expected, found \"%2\"").arg(what, token.Text));
    return token;
}

void Reader::Read(const Description& description, bool first)
{
    m_fileName = QFileInfo(description.FileName).fileName();
    m_lines = description.Text.split(QLatin1Char('\n'));
    m_lineIndex = -1;
    m_lastLineRead = 0;
    if (!NextLine())
        Fail(QStringLiteral("the description is empty"));
    // The root is not entered in m_loading; Finish ends its loading separately.
    m_root.BeginLoading();
    // A LexError knows no file or line. It is caught here, around the whole recursion, while the
    // line index still stands at the line that caused it.
    try {
        // A lexer of its own only peeks at the keyword; ReadObject lexes the same header line
        // again from its start.
        const QString keyword = LineLexer(m_line).Next().Text;
        const QLatin1String wanted = first ? QLatin1String("object") : QLatin1String("inherited");
        if (keyword != wanted)
            Fail(QStringLiteral("\"%1\" expected, found \"%2\"").arg(wanted, keyword));
        ReadObject(nullptr, 0);
    } catch (const LexError& error) {
        Fail(error.Message);
    }
    if (NextLine())
        Fail(
            QStringLiteral("text after the end of the description: \"%1\"").arg(m_line.toString()));
}

// On entry the current line is the object's header, and on return it is the matching "end", so the
// caller's loop goes on with the line after it. The root has depth 0: objects at depths 1 to 32
// are read, and one at 33 is refused before it is created.
void Reader::ReadObject(TComponent* enclosing, int depth)
{
    LineLexer header(m_line);
    const QString keyword = header.Next().Text;
    const QString name = Expect(TokenKind::Word, QStringLiteral("a component name"), header).Text;
    if (header.Next().Text != QLatin1String(":"))
        Fail(QStringLiteral("\":\" expected after \"%1\"").arg(name));
    const QString className = Expect(TokenKind::Word, QStringLiteral("a class name"), header).Text;
    ExpectLineEnd(header, className);
    // NOTE: each level is a frame of this reader and, once read, of every walk over the
    // control tree; far below where a form ends, so that no description can exhaust the stack.
    if (depth > maxNesting)
        Fail(QStringLiteral("\"%1\" is nested deeper than %2 levels").arg(name).arg(maxNesting));
    TComponent* component = Begin(keyword, name, className, enclosing, depth == 0);
    while (NextLine()) {
        LineLexer lexer(m_line);
        const Token first = lexer.Next();
        if (first.Kind != TokenKind::Word)
            Fail(QStringLiteral("a property or \"end\" expected, found \"%1\"").arg(first.Text));
        // The three keywords are tested ahead of properties, so a property with one of these names
        // cannot be set.
        if (first.Text == QLatin1String("end")) {
            ExpectLineEnd(lexer, first.Text);
            return;
        }
        if (first.Text == QLatin1String("object") || first.Text == QLatin1String("inherited")) {
            ReadObject(component, depth + 1);
            continue;
        }
        ReadProperty(*component, first.Text, lexer);
    }
    // Reached when the text runs out. NextLine has put the index back to the last line with
    // content, which is where the error points.
    Fail(QStringLiteral("\"end\" expected for \"%1\"").arg(name));
}

TComponent* Reader::Begin(const QString& keyword, const QString& name, const QString& className,
    TComponent* enclosing, bool top)
{
    if (top) {
        // The root exists already and may be of a class derived from the one described: a base
        // class's description names the base class, so the whole chain upwards is searched.
        const QMetaObject* meta = m_root.metaObject();
        while (meta && QString::fromLatin1(meta->className()) != className)
            meta = meta->superClass();
        if (!meta)
            Fail(QStringLiteral("the class \"%1\" is not the class of this form").arg(className));
        SetName(m_root, name);
        return &m_root;
    }
    if (keyword == QLatin1String("object"))
        return CreateComponent(name, className, enclosing);
    // An inherited component is found by name alone and keeps its parent: the object it is nested
    // in here is not looked at. Its class must match exactly, where the root's may be a base
    // class.
    TComponent* existing = m_root.FindComponent(name);
    if (!existing)
        Fail(QStringLiteral("unknown inherited component \"%1\"").arg(name));
    if (QString::fromLatin1(existing->metaObject()->className()) != className)
        Fail(QStringLiteral("the inherited component \"%1\" is not a %2").arg(name, className));
    existing->BeginLoading();
    m_loading.push_back(existing);
    return existing;
}

TComponent* Reader::CreateComponent(
    const QString& name, const QString& className, TComponent* enclosing)
{
    const QMetaObject* meta = m_classes(className);
    if (!meta)
        Fail(QStringLiteral("unknown class \"%1\"").arg(className));
    // Checked before the instance is made, so a duplicate name creates nothing.
    if (m_root.FindComponent(name))
        Fail(QStringLiteral("a component named \"%1\" already exists").arg(name));
    // The constructor gets the root, however deep the object is nested; the enclosing object
    // becomes its parent further down. newInstance finds only a constructor declared invokable
    // with this parameter type and otherwise gives null, which the cast below passes on to the
    // same error.
    QObject* object = meta->newInstance(Q_ARG(TComponent*, &m_root));
    auto* component = qobject_cast<TComponent*>(object);
    if (!component)
        Fail(QStringLiteral("the class \"%1\" cannot be created").arg(className));
    // Loading begins before the name and parent are set, so that these calls already find the
    // component in that state.
    component->BeginLoading();
    m_loading.push_back(component);
    SetName(*component, name);
    try {
        component->SetParentComponent(enclosing);
    } catch (const Exception& error) {
        Fail(error.Message());
    }
    // Needs the name to be set, for the field is looked up by it.
    BindField(*component);
    return component;
}

void Reader::SetName(TComponent& component, const QString& name)
{
    try {
        component.SetName(name);
    } catch (const Exception& error) {
        Fail(QStringLiteral("the name \"%1\" cannot be given: %2").arg(name, error.Message()));
    }
}

// A form declares a field per component as a property of the same name.
void Reader::BindField(TComponent& component)
{
    // The lookup heeds case. A component without a property of its name is simply left unbound.
    const int index = m_root.metaObject()->indexOfProperty(component.Name().toLatin1().constData());
    if (index < 0)
        return;
    const QMetaProperty field = m_root.metaObject()->property(index);
    const QMetaObject* fieldClass = field.metaType().metaObject();
    // A property that holds no object pointer fails here too, so a component cannot share its name
    // with, say, an int property of the root.
    if (!fieldClass || !component.metaObject()->inherits(fieldClass))
        Fail(QStringLiteral("the field \"%1\" cannot hold a %2")
                 .arg(component.Name(), QString::fromLatin1(component.metaObject()->className())));
    // The variant copies the pointer from this address under the field's own type, unconverted.
    // That works because moc requires QObject to be the first base, and only after the class check
    // above.
    QObject* pointer = &component;
    field.write(&m_root, QVariant(field.metaType(), &pointer));
}

void Reader::ReadProperty(TComponent& component, const QString& path, LineLexer& lexer)
{
    if (lexer.Next().Text != QLatin1String("="))
        Fail(QStringLiteral("\"=\" expected after \"%1\"").arg(path));
    QObject* target = &component;
    const QStringList parts = path.split(QLatin1Char('.'));
    // For a path "A.B", the first pass reads A and makes its object the target, and the second
    // assigns B on it. A path without a dot is assigned on the component at once.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const int index = target->metaObject()->indexOfProperty(parts[i].toLatin1().constData());
        // QObject's own name property is closed to descriptions; a component's name comes from its
        // header, through SetName.
        if (index < 0 || parts[i] == QLatin1String("objectName"))
            Fail(QStringLiteral("unknown property \"%1\"").arg(path));
        const QMetaProperty property = target->metaObject()->property(index);
        if (i + 1 == parts.size()) {
            Assign(*target, property, lexer);
            break;
        }
        // Null both for a property that is no object and for an object property that is unset;
        // either is reported as unknown.
        target = property.read(target).value<QObject*>();
        if (!target)
            Fail(QStringLiteral("unknown property \"%1\"").arg(path));
    }
    ExpectLineEnd(lexer, path);
}

void Reader::ExpectLineEnd(LineLexer& lexer, const QString& after)
{
    if (const Token rest = lexer.Next(); rest.Kind != TokenKind::End)
        Fail(QStringLiteral("unexpected \"%1\" after \"%2\"").arg(rest.Text, after));
}

void Reader::Assign(QObject& target, const QMetaProperty& property, LineLexer& lexer)
{
    const Token token = lexer.Next();
    const QMetaType type = property.metaType();
    QVariant value;
    // Each type takes only its own kind of token, and nothing is left to QVariant's conversions: a
    // quoted "5" is refused for an int. Enumerations come first, since a colour is one and may be
    // written as a number.
    if (property.isEnumType()) {
        value = EnumValue(property, token, lexer);
    } else if (type == QMetaType::fromType<TNotifyEvent>() && token.Kind == TokenKind::Word) {
        value = Handler(token.Text);
    } else if (type.flags().testFlag(QMetaType::PointerToQObject)
        && token.Kind == TokenKind::Word) {
        // The component named may come further down or in a later description, so nothing is
        // written yet.
        m_fixups.push_back({ &target, property, token.Text, Where() });
        return;
    } else if (type == QMetaType::fromType<int>() && token.Kind == TokenKind::Integer) {
        value = Integer(token);
    } else if (type == QMetaType::fromType<bool>() && token.Kind == TokenKind::Word
        && (token.Text == QLatin1String("true") || token.Text == QLatin1String("false"))) {
        value = token.Text == QLatin1String("true");
    } else if (type == QMetaType::fromType<QString>() && token.Kind == TokenKind::Quoted) {
        value = token.Text;
    } else {
        Fail(QStringLiteral("invalid value \"%1\" for the property \"%2\"")
                 .arg(token.Text, QString::fromLatin1(property.name())));
    }
    const QString propertyName = QString::fromLatin1(property.name());
    bool written = false;
    try {
        written = property.isWritable() && property.write(&target, value);
    } catch (const Exception& error) {
        Fail(QStringLiteral("the property \"%1\" cannot be %2: %3")
                 .arg(propertyName, token.Text, error.Message()));
    }
    if (!written)
        Fail(QStringLiteral("the property \"%1\" cannot be set").arg(propertyName));
}

QVariant Reader::EnumValue(const QMetaProperty& property, const Token& token, LineLexer& lexer)
{
    const QMetaEnum meta = property.enumerator();
    // A colour is any 32-bit number; another enumeration is one of its values by name.
    if (token.Kind == TokenKind::Integer && property.metaType() == QMetaType::fromType<TColor>())
        return Integer(token);
    if (!meta.isFlag()) {
        bool ok = false;
        const int value = meta.keyToValue(token.Text.toLatin1().constData(), &ok);
        if (token.Kind != TokenKind::Word || !ok)
            Fail(QStringLiteral("unknown value \"%1\" of %2")
                     .arg(token.Text, QString::fromLatin1(meta.name())));
        // Returned as a plain int, which QMetaProperty::write accepts for an enumeration.
        return value;
    }
    if (token.Text != QLatin1String("["))
        Fail(QStringLiteral("\"[\" expected for the set %1")
                 .arg(QString::fromLatin1(property.name())));
    // Members are combined bit by bit: two with the values 1 and 4 give 5, and "[]" gives 0.
    // Commas are skipped, not required. A line that ends before the bracket fails the Word test,
    // which also ends the loop.
    int value = 0;
    for (Token item = lexer.Next(); item.Text != QLatin1String("]"); item = lexer.Next()) {
        if (item.Text == QLatin1String(","))
            continue;
        bool ok = false;
        value |= meta.keyToValue(item.Text.toLatin1().constData(), &ok);
        if (item.Kind != TokenKind::Word || !ok)
            Fail(QStringLiteral("unknown value \"%1\" of %2")
                     .arg(item.Text, QString::fromLatin1(meta.name())));
    }
    return value;
}

int Reader::Integer(const Token& token) const
{
    bool ok = false;
    // 2147483647 still passes; 2147483648 does not.
    const int value = token.Text.toInt(&ok);
    if (!ok)
        Fail(QStringLiteral("the number %1 is out of range").arg(token.Text));
    return value;
}

QVariant Reader::Handler(const QString& name)
{
    const QMetaObject* meta = m_root.metaObject();
    // Searched from the end, because a base class's methods have the lower indexes: a derived
    // form's handler is found before one of the same name in its base. Overloads with other
    // parameters are passed over.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name.toLatin1() || method.parameterCount() != 1
            || method.parameterMetaType(0) != QMetaType::fromType<TObject*>())
            continue;
        QObject* receiver = &m_root;
        // The event holds a bare pointer to the root and must not be called once the root is gone.
        // The index counts from the top of the class chain, as qt_metacall expects.
        return QVariant::fromValue(TNotifyEvent([receiver, i](TObject* sender) {
            // The first slot is for a return value, which is not wanted; the next holds the
            // address of the argument.
            void* arguments[] = { nullptr, &sender };
            receiver->qt_metacall(QMetaObject::InvokeMetaMethod, i, arguments);
        }));
    }
    Fail(QStringLiteral("unknown handler \"%1\"").arg(name));
}

void Reader::Finish()
{
    for (const Fixup& fixup : m_fixups) {
        // The root can be referred to by its own name as well, in any case of letters.
        TComponent* component = fixup.Name.compare(m_root.Name(), Qt::CaseInsensitive) == 0
            ? &m_root
            : m_root.FindComponent(fixup.Name);
        const QMetaObject* wanted = fixup.Property.metaType().metaObject();
        const QString property = QString::fromLatin1(fixup.Property.name());
        // The class must be checked before the write, which hands over the bare pointer as if it
        // were of the property's type. Errors use the stored place, as Fail would name the last
        // line read.
        if (!component || (wanted && !component->metaObject()->inherits(wanted)))
            throwReadError(fixup.Where,
                QStringLiteral("unknown component \"%1\" for the property \"%2\"")
                    .arg(fixup.Name, property));
        QObject* pointer = component;
        try {
            fixup.Property.write(fixup.Target, QVariant(fixup.Property.metaType(), &pointer));
        } catch (const Exception& error) {
            throwReadError(fixup.Where,
                QStringLiteral("the property \"%1\" cannot be %2: %3")
                    .arg(property, fixup.Name, error.Message()));
        }
    }
    // NOTE: the root finishes last, once everything it holds is complete.
    for (auto it = m_loading.rbegin(); it != m_loading.rend(); ++it) {
        // Going backwards, what a description nested inside an object ends before that object. The
        // Loading test passes over a component listed more than once whose loading has already
        // ended.
        if (*it != &m_root && (*it)->Loading())
            (*it)->EndLoading();
    }
    m_root.EndLoading();
}

QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("the description %1 cannot be opened").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

void ReadDescriptions(
    TComponent& root, const std::vector<Description>& descriptions, ClassLookup classes)
{
    Reader reader(root, classes);
    // Only the first description may create the form with "object"; those after it must say
    // "inherited". An empty list would have Finish end a loading that no Read began, which is why
    // ReadFormDescriptions does not pass one.
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        reader.Read(descriptions[i], i == 0);
    reader.Finish();
}

void ReadFormDescriptions(TComponent& root, ClassLookup classes)
{
    std::vector<Description> chain;
    for (const QMetaObject* meta = root.metaObject(); meta; meta = meta->superClass()) {
        const int index = meta->indexOfClassInfo("Description");
        // indexOfClassInfo also finds a base class's entry. Comparing with the offset keeps only
        // what the class declares itself: with one entry in the base and none in the derived
        // class, the derived one finds index 0 below its offset 1 and is skipped, so the base's
        // description is not read twice. A missing entry, -1, fails as well.
        if (index >= meta->classInfoOffset()) {
            const QString path = QString::fromUtf8(meta->classInfo(index).value());
            // The walk goes from the derived class to its bases, so putting each in front leaves
            // the base first. The files are opened here, before any is parsed, so one that cannot
            // be opened leaves the root untouched.
            chain.insert(chain.begin(), { path, resourceText(path) });
        }
    }
    if (!chain.empty())
        ReadDescriptions(root, chain, classes);
}
