#pragma once

// Makes Qt's own texts (the context menus of scroll bars and edit boxes, the buttons of its
// dialogs) Russian, as the programs' own texts are, whatever the user's locale. Call it once the
// QApplication exists; a missing translation leaves Qt's English texts.
void LoadQtTranslations();
