#pragma once
// The control's texts (resources/strings/lumenda.tsv): text n of the current
// language has the id language base + n, the language base being 1000 x the
// control's Language.
//
//   QString caption = LumendaText::text(15);            // in the current language
//   QString english = LumendaText::text(15, 2000);
//   LumendaText::token(QStringLiteral("{SPAZIO}"));      // Token::Space, in any language
#include "lumenda_export.h"

#include <QString>

namespace LumendaText {

// Texts a language lacks come from the Italian block, the control's default.
LUMENDA_EXPORT QString text(int n);
LUMENDA_EXPORT QString text(int n, int languageBase);

// The list entries that stand for a character: text 10 {NONE}, 11 {SPACE}, 14 {TAB}.
enum class Token { NotAToken, None, Space, Tab };
// Recognised in all five languages, so that a saved layout saved in one
// language works in another; blanks around the text are ignored.
LUMENDA_EXPORT Token token(const QString& text);
// The list text of a token in the current language (text 10, 11 or 14).
LUMENDA_EXPORT QString tokenText(Token t);

} // namespace LumendaText
