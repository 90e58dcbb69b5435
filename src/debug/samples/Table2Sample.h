#pragma once

#include "core/Table.h"

/// Sample tables: how a designers' table and its rows are declared, with the names that the table editor gives its
/// files and windows.
class Table2SampleData : public TableData
{
public:
    std::string comment;
    int Param0 = 0;
};

class Table2Sample : public Table<Table2SampleData>
{
public:
    static constexpr const char* Ext = ".tbl2";
    static constexpr bool CreateHeaderWindow = true;
    static constexpr bool CreatePropertyWindow = true;

    int Value0 = 0;
};

/// The rows of the three skill sample tables carry nothing of their own.
class SkillSample1WizardData : public TableData
{
};
class SkillSample2WizardData : public TableData
{
};
class SkillSample3WizardData : public TableData
{
};

/// What the three skill sample tables share: a skill id, and the editor's header and table windows.
template <class Row>
class SkillSampleWizard : public Table<Row>
{
public:
    static constexpr bool CreateHeaderWindow = true;
    static constexpr bool CreatePropertyWindow = false;
    static constexpr const char* HeaderWindowName = "Header";
    static constexpr const char* TableWindowName = "Table";
    static constexpr const char* PropertyWindowName = "Property";

    int SkillID = 0;
};

class SkillSample1Wizard : public SkillSampleWizard<SkillSample1WizardData>
{
public:
    static constexpr const char* Ext = ".skill_sample1_wizard";
};
class SkillSample2Wizard : public SkillSampleWizard<SkillSample2WizardData>
{
public:
    static constexpr const char* Ext = ".skill_sample2_wizard";
};
class SkillSample3Wizard : public SkillSampleWizard<SkillSample3WizardData>
{
public:
    static constexpr const char* Ext = ".skill_sample3_wizard";
};

/// A sample scene component whose steps do nothing.
class atodekesite : public engine::Component
{
};
