// The 101 fields of a catalogue record on the browser screen: the general
// data always shown, one of the twelve groups of additional fields below
// them, chosen from " Dodatečné parametry " on F1.
#pragma once

#include "catalogue/record.h"

namespace catalogue {

inline constexpr int kGeneralFields = 10;

// The group shown last (1 to 12), 0 for none; kept from one opening of the
// browser to the next.
extern int catalogueGroup;

// Every field's check: 1 (back to the type field) for an empty text or one
// longer than the field takes, else 0.
int CheckRecordField();

// Creates the fields over the texts, the general ones editable, the groups
// hidden.
void CreateRecordFields(RecordTexts& texts);

// The heading and labels of the general data.
void WriteGeneralData();
// A group's heading and labels, and its fields made editable.
void ShowGroup(int group);
// The group whose fields the form shows now, 0 for none.
int ShownGroup();

// F1 on any field of the browser: the lower part emptied, the menu of the
// groups, the chosen one shown; returns the choice (0 for none).
int ShowAdditionalParameters();

}  // namespace catalogue
