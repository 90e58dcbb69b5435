/*
 * Registers the sample tables, their rows and an empty component for reflection; each skill table
 * names the SkillID that it inherits from the shared template.
 */
#include "debug/samples/Table2Sample.h"

REFLECT(Table2SampleData, TableData, FIELDS(comment, Param0));
REFLECT(Table2Sample, engine::Asset, FIELDS(List, Value0));
REFLECT(SkillSample1WizardData, TableData);
REFLECT(SkillSample2WizardData, TableData);
REFLECT(SkillSample3WizardData, TableData);
REFLECT(SkillSample1Wizard, engine::Asset, FIELDS(List, SkillID));
REFLECT(SkillSample2Wizard, engine::Asset, FIELDS(List, SkillID));
REFLECT(SkillSample3Wizard, engine::Asset, FIELDS(List, SkillID));
REFLECT(atodekesite, engine::Component);
