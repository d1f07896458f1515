/*
 * Looks up the documents' printed words and joins the filter's description and the comment into
 * one foot text.
 */
#include "DocumentTexts.h"

#include "modResource.h"

using modResource::LoadText;

DocumentTexts DocumentTexts::load()
{
    // The values fill the members by position, so both orders must match.
    return {LoadText(89), LoadText(50), LoadText(313), LoadText(617), LoadText(508)};
}

QString footText(bool showFilter, const QString& filterDescription, const QString& comment,
                 const QString& commentsCaption)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = showFilter ? filterDescription : QString();
    if (!comment.isEmpty())
        text += crlf + commentsCaption + QLatin1Char(':') + crlf;
    return text + comment;
}
