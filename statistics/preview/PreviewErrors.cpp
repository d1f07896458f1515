/*
 * Turns an exception into the message box, telling a numbered platform::Error from other
 * exceptions by its dynamic type.
 */
#include "PreviewErrors.h"

#include <modStandard.h>
#include <modWinUtil.h>
#include <platform/Error.h>

#include <QString>

namespace PreviewErrors {

void Show(const std::exception& error)
{
    modWinUtil::ResetPointer();
    const auto* e = dynamic_cast<const platform::Error*>(&error);
    // An exception without its own number appears under 51, as in "51:" plus what().
    const QString text = e ? QString::number(e->number()) + QLatin1Char(':') + e->description()
                           : QStringLiteral("51:") + QString::fromUtf8(error.what());
    modStandard::ShowUserMessage(text, modStandard::vbCritical, modStandard::ProductTitle);
}

}
