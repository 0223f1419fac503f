-- Results database: saved results and the current player.
CREATE TABLE "T_成績記録" (
  ProNo SMALLINT,
  "年" SMALLINT,
  "組" SMALLINT,
  "番" SMALLINT,
  "氏名" TEXT NONEMPTY,
  "得点" INTEGER,
  "順位" SMALLINT,
  "時間" TEXT,
  "日付" DATE,
  "ﾃｰﾌﾞﾙ名" TEXT
);

CREATE TABLE "T_ﾌﾟﾚｲﾔｰ登録" (
  "年" SMALLINT,
  "組" SMALLINT,
  "番" SMALLINT,
  "氏名" TEXT NONEMPTY
);

CREATE TABLE _nc_querydefs (name TEXT PRIMARY KEY, sql TEXT NOT NULL);
