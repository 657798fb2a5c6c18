/*
 * Draws the editor as entered, then one help update in the main state; the machine form hides the
 * pointer last, because drawing help shows it again.
 */
#include "editor/editor_picture.h"

#include "editor/edit_palette.h"
#include "editor/editor_state.h"
#include "editor/help_area.h"
#include "mouse/mouse.h"

namespace editor {

void DrawEnteredScreen(EditorState& ed) {
  EnterEditor(ed);
  UpdateHelp(ed.help, kEntryPointerY, kEntryPointerX, StateMain);
}

}  // namespace editor

void DrawEditorScreen(plat::Machine& machine) {
  plat::MachineScope scope(machine);
  editor::EditorState ed;
  editor::DrawEnteredScreen(ed);
  MouseHide();
}
