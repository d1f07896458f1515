#include "modElementsFile.h"

#include "clsFilterTrees.h"
#include "modGroups.h"
#include "modNodeKeys.h"

#include <modUtility.h>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

using namespace modNodeKeys;
using modGroups::gColGroups;

namespace {
const QByteArray kCrLf = "\r\n";
const QString kSeparator = QStringLiteral("#!#");

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Not written by us: the files of old were in the Windows code page.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// One ELEMENT line into the tree; false when it cannot be taken apart.
bool ReadElementLine(const QString& line, clsFilterTrees& trees)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    const QString rest = modUtility::TrimBlanks(line.mid(equals + 1));
    const qsizetype sep = rest.indexOf(kSeparator);
    if (sep < 0)
        return false;
    const QString key = modUtility::TrimBlanks(rest.left(sep));
    QString text = modUtility::TrimBlanks(rest.mid(sep + kSeparator.size()));
    clsGroup* group = gColGroups.item(GroupCodeOfKey(key));
    if (!group || key.isEmpty())
        return false;
    if (IsGroupKey(key)) {
        trees.AddGroupNode(key, text);
    } else {
        trees.AddItemNode(GroupCodeOfKey(key), ItemCodeOfKey(key), text);
        group->setElementExist(1);
    }
    return true;
}
}

namespace modElementsFile {
QByteArray ElementsText(const clsTreeNodes& itemTree)
{
    QByteArray out;
    if (itemTree.count() <= 3)
        return out;
    out += "[ELEMENTS]" + kCrLf;
    out += "NUMBER =  " + QByteArray::number(itemTree.count() - 3) + kCrLf;
    for (int n = 0; n < itemTree.count(); ++n) {
        const TreeNode* node = itemTree.at(n);
        if (ItemCodeOfKey(node->key).isEmpty() && node->image != clsFilterTrees::kGroupSel)
            continue;
        out += "ELEMENT_" + QByteArray::number(n + 1) + " = " + (node->key + kSeparator + node->text).toUtf8() + kCrLf;
    }
    return out;
}

bool WriteElementsFile(const QString& path, const clsTreeNodes& itemTree)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ElementsText(itemTree));
    return file.commit();
}

bool ReadElementsFile(const QString& path, clsFilterTrees& trees)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    trees.ClearTree(true);
    if (gColGroups.isEmpty())
        return false;
    const QString text = DecodeText(file.readAll());
    // What we write and nothing else: the header, the count, then the elements.
    // A file cut short or not ours would otherwise leave the tree wrong until
    // someone deletes the file by hand.
    QList<QStringView> lines = QStringView(text).split(u'\n', Qt::SkipEmptyParts);
    for (QStringView& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.front() != u"[ELEMENTS]")
        return false;
    qsizetype next = 1;
    long number = -1;
    if (next < lines.size() && lines[next].startsWith(u"NUMBER")) {
        const QStringView rest = lines[next].mid(lines[next].indexOf(u'=') + 1);
        bool ok = false;
        number = rest.trimmed().toLong(&ok);
        if (!lines[next].contains(u'=') || !ok || number < 0)
            return false;
        ++next;
    }
    if (number < 0 && next < lines.size())
        return false; // elements without their count
    try {
        for (; next < lines.size(); ++next)
            if (!lines[next].startsWith(u"ELEMENT_") || !ReadElementLine(lines[next].toString(), trees))
                return false;
    } catch (const std::exception&) {
        return false; // a key twice, a group under a root that is not there
    }
    return number < 0 || trees.TreeView1().count() - 3 == number;
}
}
