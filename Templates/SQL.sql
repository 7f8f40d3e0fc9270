drop table if exists DEPARTMENTS;
drop table if exists COMPUTERS;
drop table if exists CLASSES;
drop table if exists HARDWARE;
drop table if exists SOFTWARE;
drop table if exists HISTORY;
drop table if exists ADDITIONAL_EDITORS;
drop table if exists ADDITIONAL_VALUES;
drop table if exists USER_EDITORS;
drop table if exists USERS;
drop table if exists USER_VALUES;
drop table if exists JOURNALS;
drop table if exists JOURNAL_EDITORS;
drop table if exists JOURNAL_RECORDS;
drop table if exists JOURNAL_VALUES;

create table DEPARTMENTS (
  ID integer,
  DEPARTMENT_NAME varchar(64)
);

create table COMPUTERS (
  COMPUTER_NAME varchar(64),
  DEPARTMENT_ID integer,
  USER_NAME varchar(128),
  IP_ADDRESSES varchar(128),
  MAC_ADDRESSES varchar(128),
  WINDOWS_NAME varchar(128),
  WINDOWS_SP varchar(64),
  DISK_TOTAL integer,
  DISK_FREE integer,
  PROCESSOR_COUNT integer,
  PROCESSOR_SPEED integer,
  MEMORY_SIZE integer,
  COLLECT_TIME timestamp
);

create table CLASSES (
  CLASS_NAME varchar(16),
  CLASS_COMMENT varchar(128)
);

create table HARDWARE (
  ID integer,
  COMPUTER_NAME varchar(64),
  CLASS_NAME varchar(16),
  HARDWARE_NAME varchar(128)
);

create table SOFTWARE (
  ID integer,
  COMPUTER_NAME varchar(64),
  SOFTWARE_NAME varchar(128),
  VERSION varchar(128),
  DEVELOPER varchar(128),
  HOME_PAGE varchar(128)
);

create table HISTORY (
  ID integer,
  COMPUTER_NAME varchar(64),
  EVENT_TIME timestamp,
  SOURCE_TYPE varchar(8),
  CLASS_NAME varchar(16),
  OLD_VALUE varchar(128),
  NEW_VALUE varchar(128)
);

create table ADDITIONAL_EDITORS (
  ID integer,
  EDITOR_NAME varchar(128)
);

create table ADDITIONAL_VALUES (
  ID integer,
  COMPUTER_NAME varchar(64),
  EDITOR_ID integer,
  CUR_VALUE varchar(128)
);

create table USER_EDITORS (
  ID integer,
  EDITOR_NAME varchar(128)
);

create table USERS (
  ID integer,
  COMPUTER_NAME varchar(64),
  USER_NAME varchar(128)
);

create table USER_VALUES (
  ID integer,
  COMPUTER_NAME varchar(64),
  EDITOR_ID integer,
  USER_ID integer,
  CUR_VALUE varchar(128)
);

create table JOURNALS (
  ID integer,
  JOURNAL_NAME varchar(128)
);

create table JOURNAL_EDITORS (
  ID integer,
  JOURNAL_ID integer,
  EDITOR_NAME varchar(128)
);

create table JOURNAL_RECORDS (
  ID integer,
  COMPUTER_NAME varchar(64),
  JOURNAL_ID integer,
  RECORD_NAME varchar(128)
);

create table JOURNAL_VALUES (
  ID integer,
  COMPUTER_NAME varchar(64),
  JOURNAL_ID integer,
  RECORD_ID integer,
  EDITOR_ID integer,
  CUR_VALUE varchar(128)
);
