// Every Japanese text of the windows has a finished English translation: lupdate
// collects the texts from the code into a copy of each .ts, as a translator's
// update would, and no text may come out new, unfinished or still Japanese.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/japanese_text.h"

namespace ta {
namespace {

struct Message {
  QString context;
  QString source;
  QString translation;
  QString type;  // "" when finished
};

std::vector<Message> ReadMessages(const QString& path) {
  std::vector<Message> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return messages;
  QXmlStreamReader xml(&file);
  QString context;
  Message message;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      message = Message{context, {}, {}, {}};
    } else if (name == QLatin1String("source")) {
      message.source = xml.readElementText();
    } else if (name == QLatin1String("translation")) {
      message.type = xml.attributes().value(QLatin1String("type")).toString();
      message.translation = xml.readElementText();
      messages.push_back(message);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

// The %1 … %9 a text takes, in order of number.
QStringList Placeholders(const QString& text) {
  QStringList found;
  static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
  for (const auto& match : placeholder.globalMatch(text)) found << match.captured();
  found.sort();
  return found;
}

// The .ts as lupdate leaves it after reading the current code.
std::vector<Message> UpdatedFromTheCode(const QString& translationFile, const QTemporaryDir& dir) {
  const QString copy = dir.filePath(QFileInfo(translationFile).fileName());
  EXPECT_TRUE(QFile::copy(translationFile, copy));
  QProcess lupdate;
  lupdate.start(
      QStringLiteral(LUPDATE_PATH),
      {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"),
       QStringLiteral("-source-language"), QStringLiteral("ja"), QStringLiteral("-target-language"),
       QStringLiteral("en"), QStringLiteral("-tr-function-alias"), QStringLiteral(LUPDATE_ALIASES),
       QStringLiteral("@" SOURCES_LIST), QStringLiteral("-ts"), copy});
  EXPECT_TRUE(lupdate.waitForFinished(60000));
  EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  return ReadMessages(copy);
}

TEST(EnglishTranslation, EveryTextOfTheCodeIsTranslated) {
  for (const QString& translationFile : QStringLiteral(TRANSLATION_FILES).split(';')) {
    SCOPED_TRACE(translationFile.toStdString());
    QTemporaryDir dir;
    const std::vector<Message> messages = UpdatedFromTheCode(translationFile, dir);
    // The windows' texts: far more than a handful, or lupdate read nothing.
    EXPECT_GT(messages.size(), 100u);
    for (const Message& m : messages) {
      const std::string where = (m.context + " / " + m.source).toStdString();
      EXPECT_EQ(m.type, QString()) << where << ": new, unfinished or gone from the code";
      EXPECT_FALSE(m.translation.trimmed().isEmpty()) << where;
      EXPECT_FALSE(test::HasJapanese(m.translation))
          << where << " -> " << m.translation.toStdString();
      EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << where;
      // A menu entry keeps a mnemonic.
      EXPECT_EQ(m.source.contains('&'), m.translation.contains('&')) << where;
    }
  }
}

// A source file the list leaves out (one moved into a subfolder the list does
// not read) takes its texts out of the translation without a new one to show it.
TEST(EnglishTranslation, NoTextOfTheFileIsGoneFromTheCode) {
  for (const QString& translationFile : QStringLiteral(TRANSLATION_FILES).split(';')) {
    SCOPED_TRACE(translationFile.toStdString());
    QTemporaryDir dir;
    std::set<std::pair<QString, QString>> inTheCode;
    for (const Message& m : UpdatedFromTheCode(translationFile, dir)) {
      inTheCode.emplace(m.context, m.source);
    }
    for (const Message& m : ReadMessages(translationFile)) {
      EXPECT_TRUE(inTheCode.contains({m.context, m.source}))
          << (m.context + " / " + m.source).toStdString();
    }
  }
}

}  // namespace
}  // namespace ta
