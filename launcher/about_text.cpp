/*
 * Assembles the About box text as one UTF-16 string and returns it by value. The parts are the
 * version, two service lines, a disclaimer in several paragraphs, the demonstration notice and a
 * closing line, appended in a fixed order. LauncherAboutDlgProc puts the result into the box's
 * edit control at WM_INITDIALOG.
 */
#include "launcher/about_text.h"

// The About box says plainly that this build carries demonstration content.
std::u16string BuildAboutText() {
    std::u16string text;
    text += u"Version: ";
    text += u"3.2";
    // Lines end in CR LF because the text goes into a multiline edit control, which breaks lines
    // at that pair. A doubled pair leaves a blank line between paragraphs.
    text += u"\r\n\r\n";
    text += u"Updates: https://updates.clinaxis.example\r\n\r\n";
    text += u"Feedback: https://feedback.clinaxis.example\r\n\r\n";
    text += u"DISCLAIMER:\r\n\r\n";
    text += u"The information contained in this Software and Program "
            u"is intended to supplement the knowledge of health care professionals "
            u"regarding the therapeutic management of diseases.\r\n\r\n";
    text += u"THIS INFORMATION IS ADVISORY ONLY AND IS NOT INTENDED TO REPLACE "
            u"SOUND CLINICAL JUDGEMENT OR INDIVIDUALISED PATIENT CARE. Medical "
            u"information changes constantly and is open to interpretation.\r\n\r\n";
    text += u"The User is advised that, although the information is derived "
            u"from research literature reviewed by the editors of Clinaxis, its "
            u"completeness and currency cannot be guaranteed. The User alone is "
            u"responsible for any decision taken on the basis of this information.\r\n\r\n";
    text += u"Clinaxis disclaims all warranties, express or implied, for this "
            u"information, and all liability for any loss or harm arising from its "
            u"use.\r\n\r\n";
    text += u"This build carries demonstration content only: its knowledge base is "
            u"synthetic and not for clinical use.\r\n\r\n";
    text += u"Patents Pending";
    text += u"\r\n";
    return text;
}
