// The help area's topic texts, by topic and text row. Row 33 stays blank in
// every topic but -4.
#include "editor/help_texts.h"

namespace editor {

namespace {

// Shown for the help box in the main state only; picking replaces it with topic 12 and the panels
// with topic 22. The entry point (330, 320) lies in this box.
constexpr HelpLine kTopicMinus1[] = {
    {32, "Help Area . . ."},
    {34, "As you move the mouse around the screen, this"},
    {35, "area displays help as appropriate."},
    {36, "As you go through the various procedures, the"},
    {37, "information in this area is modified so that"},
    {38, "you are helped at each stage of the process."},
};
// The preview regions carry the same topics in the main, picking and panel states, so this wording
// must fit all of them.
constexpr HelpLine kTopicMinus2[] = {
    {32, "View Area - Black Background . . ."},
    {34, "This is the type of view that you would get with"},
    {35, "a black background selected on the 3D Graphs."},
    {36, "Note that white appears as a colour value and"},
    {37, "that black does not (it being the background)."},
};
// The counterpart of topic -2 for the preview at columns 420..620; a change of wording there
// usually belongs here too.
constexpr HelpLine kTopicMinus3[] = {
    {32, "View Area - White Background . . ."},
    {34, "This is the type of view that you would get with"},
    {35, "a white background selected on the 3D Graphs."},
    {36, "Note that black appears as a colour value and"},
    {37, "that white does not (it being the background)."},
};
// Fills all ten rows, so it has no room for another line. Row 40 is 51 characters long, exactly
// the width that blanking clears; a longer line would leave remains behind. The 13 colours are
// cells 2 to 14, between the fixed cells 1 and 15.
constexpr HelpLine kTopicMinus4[] = {
    {32, "Colour Palette . . ."},
    {33, "This is the colour set that you will see on the"},
    {34, "3 Dimensional display of the Tarnel Computer"},
    {35, "Model (TELZ) when you run it. The two areas on the"},
    {36, "right give you a rough idea of what it will look"},
    {37, "like in a real situation."},
    {38, "The display on the TELZ uses the 13 colours between"},
    {39, "Black and White that you can edit here."},
    {40, "To move a colour to a new position, click the mouse"},
    {41, "on it and drag it to where you want it to go."},
};
// Belongs to the menu button in the main state. The open panel has its own texts, topics 22 to 26.
constexpr HelpLine kTopic1[] = {
    {32, "Interpolate . . ."},
    {34, "Select two colours and then this function makes"},
    {35, "all of the colours between them take on"},
    {36, "intermediate colour values."},
    {37, "You can select which values to change (Red,"},
    {38, "Green or Blue) and use the slider to bend the"},
    {39, "line that the function creates."},
    {40, "Once you have finished, Click on Done or Cancel."},
};
// Shown for columns 504..552 of the menu rows; the gap up to 560 belongs to neither this button
// nor Abandon.
constexpr HelpLine kTopic2[] = {
    {32, "Save . . ."},
    {34, "This will save the current settings to the current"},
    {35, "file. It then returns you to the main screen."},
};
constexpr HelpLine kTopic3[] = {
    {32, "Abandon . . ."},
    {34, "This will just return you to the main screen"},
    {35, "without saving anything to file. Use Abandon if"},
    {36, "you have made a mess of things."},
};
// Rows 37 to 40 are word for word those of topic 1, so a change to the panel's description has to
// be made in both.
constexpr HelpLine kTopic4[] = {
    {32, "Gamma . . ."},
    {34, "Select two colours and then this function"},
    {35, "changes the linearity of all of the colours"},
    {36, "between them."},
    {37, "You can select which values to change (Red,"},
    {38, "Green or Blue) and use the slider to bend the"},
    {39, "line that the function creates."},
    {40, "Once you have finished, Click on Done or Cancel."},
};
// By this wording, a selection of five colours exchanges the first with the fifth and the second
// with the fourth, and the third stays.
constexpr HelpLine kTopic5[] = {
    {32, "Flip . . ."},
    {34, "Select two colours and then this function"},
    {35, "swaps the order around so that the colour at the"},
    {36, "top of the selection goes to the bottom, and vice"},
    {37, "versa, all of the way through the selection."},
};
// Its region covers the bars at any height and comes after the menu buttons in the rules, so it
// would win over them where they overlap.
constexpr HelpLine kTopic6[] = {
    {32, "Red, Green and Blue Values . . ."},
    {34, "Click the mouse on one of the bars and the (R)ed,"},
    {35, "(G)reen or (B)lue value can be dragged to the value"},
    {36, "you want. Release the mouse to leave it where you"},
    {37, "desire."},
};
// The topic is chosen by position and state alone, without a look at the clipboard, so the text
// itself has to state the condition that a colour was copied.
constexpr HelpLine kTopic7[] = {
    {32, "Paste . . ."},
    {34, "When you have copied a colour, you can paste it by"},
    {35, "clicking on Paste and then selecting a colour."},
};
// Row 35 uses the full 51 characters.
constexpr HelpLine kTopic8[] = {
    {32, "Copy . . ."},
    {34, "Click the mouse on Copy and then on one of the "},
    {35, "colours on the left. Once you have copied a colour,"},
    {36, "you can paste it to one of the other colours."},
};
// For the colour column while picking; the help box shows topic 12 at the same stage, so the two
// should agree.
constexpr HelpLine kTopic11[] = {
    {32, "Colour Palette . . ."},
    {34, "Select a colour from this set by clicking the"},
    {35, "mouse on the colour you want."},
};
constexpr HelpLine kTopic12[] = {
    {32, "Select Colour . . ."},
    {34, "Select a colour from the set on the left."},
    {35, "To select a colour, click the mouse on the"},
    {36, "colour you want."},
};
// Serves the colour column for both the Interpolate and Gamma panels, and so names neither
// function.
constexpr HelpLine kTopic21[] = {
    {32, "Colours Selected. . ."},
    {34, "You now need to use the menu that has appeared."},
    {35, "on the right."},
};
// Also shared by both panels, which is why it speaks of "this function". It covers the panel as a
// whole, while topics 23 to 26 explain its parts.
constexpr HelpLine kTopic22[] = {
    {32, "Help Area . . ."},
    {34, "You need to use the menu that has appeared below."},
    {35, "Choose the colours (Red, Green and/or Blue) that"},
    {36, "you want to use and what position you want the"},
    {37, "slider put in - this position will be remembered."},
    {38, "for this function."},
    {39, "Done completes the procedure and Cancel forgets it."},
};
// Done lies in rows 409..432 of either panel; only the columns differ.
constexpr HelpLine kTopic23[] = {
    {32, "Done . . ."},
    {34, "This will the settings as you see them become the"},
    {35, "current set of colours. This does not save them to"},
    {36, "file though - for that you will have to select"},
    {37, "Save."},
};
// Cancel lies in rows 377..400, directly above Done in both panels.
constexpr HelpLine kTopic24[] = {
    {32, "Cancel . . ."},
    {34, "This abandons the current procedure and restores"},
    {35, "the colour palette to as it was before you started"},
    {36, "this procedure."},
};
// The channel choice is kept in EditorState, which is set afresh on entry, so "the next time"
// holds within one run of the editor. Row 36 uses the full 51 characters.
constexpr HelpLine kTopic25[] = {
    {32, "RGB . . ."},
    {34, "Select which colour values you want to change."},
    {35, "Deselecting a value (Red, green or Blue) will leave"},
    {36, "it unchanged by this procedure. Reselecting it will"},
    {37, "change it."},
    {38, "The R, G and B positions are remembered so that you"},
    {39, "can change the same set the next time."},
};
// Unlike the channel choice, the slider positions are program-wide, one for each function, and so
// outlast a run of the editor.
constexpr HelpLine kTopic26[] = {
    {32, "Slider . . ."},
    {34, "This changes the way that the function behaves."},
    {35, "The position is rememebered for this function"},
};
// Chosen directly by HelpTopicAt for the dragging state, without a region in the rule tables.
constexpr HelpLine kTopic31[] = {
    {32, "Drag Colour . . ."},
    {34, "Drag the colour to its new position. The other"},
    {35, "colours will be shuffled along to make way for it."},
    {36, "To cancel, drop the colour where it started off."},
};

}  // namespace

// The spans point at constant arrays that live as long as the program, so a caller may keep one. A
// new topic needs its array, a case here and a rule in help_area.cpp; without the case its area
// would just be blank.
std::span<const HelpLine> HelpText(int topic) {
  switch (topic) {
    case -1:
      return kTopicMinus1;
    case -2:
      return kTopicMinus2;
    case -3:
      return kTopicMinus3;
    case -4:
      return kTopicMinus4;
    case 1:
      return kTopic1;
    case 2:
      return kTopic2;
    case 3:
      return kTopic3;
    case 4:
      return kTopic4;
    case 5:
      return kTopic5;
    case 6:
      return kTopic6;
    case 7:
      return kTopic7;
    case 8:
      return kTopic8;
    case 11:
      return kTopic11;
    case 12:
      return kTopic12;
    case 21:
      return kTopic21;
    case 22:
      return kTopic22;
    case 23:
      return kTopic23;
    case 24:
      return kTopic24;
    case 25:
      return kTopic25;
    case 26:
      return kTopic26;
    case 31:
      return kTopic31;
    // Numbers without a text, such as 9, give an empty span, and the drawing loop prints nothing.
    // Topic 0 does not get here from ShowHelp, which treats it as blanking.
    default:
      return {};
  }
}

}  // namespace editor
