// The info dialog's texts of each connector: what it exports, the access it uses, its limits and
// advice, in each interface language, carried here rather than in the translation catalogues.
import { menuLanguage } from "../../i18n";
import { VENDOR_PAGES } from "./vendorLinks";

export type InfoLanguage = "en" | "fr" | "ee" | "jp";
/** One list of lines per language; an empty list shows the English one. */
export type InfoLines = Record<InfoLanguage, readonly string[]>;

export interface ConnectorInfo {
  developedBy: string;
  websiteUrl: string;
  supportUrl: string;
  exports: InfoLines;
  scopes: InfoLines;
  limitations?: InfoLines;
  beforeConnect?: InfoLines;
  troubleshooting?: InfoLines;
}

type InfoName = keyof typeof VENDOR_PAGES;

const lines = (
  en: readonly string[],
  fr: readonly string[],
  ee: readonly string[],
  jp: readonly string[],
): InfoLines => ({ en, fr, ee, jp });

const vendor = (name: InfoName, developedBy: string) => ({
  developedBy,
  websiteUrl: VENDOR_PAGES[name].website,
  supportUrl: VENDOR_PAGES[name].support,
});

/** A summary note and tasks on the matched contact or deal. */
const CRM_NOTE_AND_TASKS = lines(
  [
    "Adds a meeting summary Note on the matched Contact or Deal",
    "Creates a Task for each action item",
  ],
  [
    "Ajoute une note de résumé sur le contact ou l'affaire correspondants",
    "Crée une tâche par action",
  ],
  [
    "Lisab kokkuvõtte märkme vastavale kontaktile või tehingule",
    "Loob iga tegevuspunkti kohta ülesande",
  ],
  [
    "該当する連絡先または商談に会議の要約メモを追加します",
    "アクションアイテムごとにタスクを作成します",
  ],
);

/** Folder listing and file writes of the storage services. */
const FOLDER_SCOPES = lines(
  ["Lists your folders and writes files to the folder you pick"],
  ["Liste vos dossiers et écrit des fichiers dans le dossier choisi"],
  ["Loetleb teie kaustu ja kirjutab faile valitud kausta"],
  ["フォルダを一覧し、選んだフォルダにファイルを書き込みます"],
);

/** What the mail connectors may do as the user. */
const MAIL_SCOPES = lines(
  ["Sends email and creates drafts as you; does not read your inbox"],
  ["Envoie des e-mails et crée des brouillons en votre nom ; ne lit pas votre boîte de réception"],
  ["Saadab kirju ja loob mustandeid teie nimel; ei loe teie postkasti"],
  ["あなたとしてメールを送信し下書きを作成しますが、受信トレイは読みません"],
);

/** The mail connectors' one recipient. */
const MAIL_LIMITATIONS = lines(
  ["One recipient per account; use a group address to reach a team"],
  ["Un seul destinataire par compte ; utilisez une adresse de groupe pour toute une équipe"],
  ["Üks adressaat konto kohta; meeskonnani jõudmiseks kasutage rühma aadressi"],
  ["宛先はアカウントごとに 1 つです。チームに送るにはグループアドレスを使ってください"],
);

export const connectorInfoTexts: Record<InfoName, ConnectorInfo> = {
  slack: {
    ...vendor("slack", "Slack Technologies (Salesforce)"),
    exports: lines(
      [
        "Sends a structured Slack message to the channel you choose when Quorvel AI finishes exporting a processed meeting",
        "Message content includes the meeting title, date and time, participants, Summary, action items with owner and due dates, Conclusions when your data includes them, a primary button that opens Quorvel AI",
        "After you save a channel for this integration, eligible new exports post there automatically when there is something to deliver",
        "When you update meeting details later and Slack export runs again, Quorvel AI posts a new message; existing posts in your channel stay as they are - nothing is rewritten in place",
      ],
      [
        "Envoie un message Slack structuré dans le canal de votre choix quand Quorvel AI termine l'export d'une réunion traitée",
        "Le message comprend le titre, la date et l'heure de la réunion, les participants, le résumé, les actions avec responsable et échéance, les conclusions quand vos données en contiennent, et un bouton principal qui ouvre Quorvel AI",
        "Une fois un canal enregistré pour cette intégration, les nouveaux exports y sont publiés automatiquement dès qu'il y a quelque chose à livrer",
        "Si vous modifiez ensuite les détails de la réunion et que l'export Slack se relance, Quorvel AI publie un nouveau message ; les publications existantes restent telles quelles - rien n'est réécrit",
      ],
      [
        "Saadab teie valitud kanalisse struktureeritud Slacki sõnumi, kui Quorvel AI on töödeldud koosoleku eksportimise lõpetanud",
        "Sõnum sisaldab koosoleku pealkirja, kuupäeva ja kellaaega, osalejaid, kokkuvõtet, tegevuspunkte vastutaja ja tähtajaga, järeldusi, kui teie andmetes neid on, ning peanuppu, mis avab Quorvel AI",
        "Kui olete sellele integratsioonile kanali salvestanud, postitatakse uued ekspordid sinna automaatselt, kui on midagi edastada",
        "Kui muudate hiljem koosoleku üksikasju ja Slacki eksport käivitub uuesti, postitab Quorvel AI uue sõnumi; olemasolevad postitused jäävad muutmata - midagi ei kirjutata üle",
      ],
      [
        "処理済みの会議のエクスポートが完了すると、選んだチャンネルに整理された Slack メッセージを送信します",
        "メッセージには会議のタイトル、日時、参加者、要約、担当者と期限付きのアクションアイテム、データにある場合は結論、Quorvel AI を開くメインボタンが含まれます",
        "この連携にチャンネルを保存すると、届ける内容がある新しいエクスポートは自動的にそこへ投稿されます",
        "後で会議の詳細を更新して Slack へのエクスポートが再実行されると、Quorvel AI は新しいメッセージを投稿します。チャンネルの既存の投稿はそのまま残り、書き換えられることはありません",
      ],
    ),
    scopes: lines(
      [
        "Lists the channels you can see and joins public ones you pick",
        "Posts messages as the Quorvel AI app",
      ],
      [
        "Liste les canaux visibles et rejoint les canaux publics choisis",
        "Publie des messages au nom de l'application Quorvel AI",
      ],
      [
        "Loetleb teile nähtavad kanalid ja liitub valitud avalike kanalitega",
        "Postitab sõnumeid rakendusena Quorvel AI",
      ],
      [
        "表示できるチャンネルを一覧し、選んだ公開チャンネルに参加します",
        "Quorvel AI アプリとしてメッセージを投稿します",
      ],
    ),
    limitations: lines(
      [
        "Does not delete any previously exported Slack messages",
        "Private channels need the app to be invited first",
      ],
      [
        "Ne supprime aucun message Slack exporté auparavant",
        "Les canaux privés exigent d'abord d'y inviter l'application",
      ],
      [
        "Ei kustuta ühtegi varem eksporditud Slacki sõnumit",
        "Privaatsetesse kanalitesse tuleb rakendus esmalt kutsuda",
      ],
      [
        "以前にエクスポートした Slack メッセージは削除しません",
        "非公開チャンネルには先にアプリを招待する必要があります",
      ],
    ),
    beforeConnect: lines(
      ["Make sure your workspace allows installing apps, or ask an admin"],
      [
        "Vérifiez que votre espace de travail autorise l'installation d'applications, ou demandez à un administrateur",
      ],
      ["Veenduge, et teie tööruum lubab rakendusi paigaldada, või küsige administraatorilt"],
      [
        "ワークスペースでアプリのインストールが許可されているか確認するか、管理者に依頼してください",
      ],
    ),
    troubleshooting: lines(
      ["No message in a private channel? Invite the Quorvel AI app there and run the test again"],
      [
        "Aucun message dans un canal privé ? Invitez-y l'application Quorvel AI et relancez le test",
      ],
      [
        "Privaatses kanalis pole sõnumit? Kutsuge sinna rakendus Quorvel AI ja käivitage test uuesti",
      ],
      [
        "非公開チャンネルにメッセージが届かない場合は、Quorvel AI アプリを招待してもう一度テストしてください",
      ],
    ),
  },
  "microsoft teams": {
    ...vendor("microsoft teams", "Microsoft"),
    exports: lines(
      [
        "Posts a meeting summary card to the Teams channel you choose after each export",
        "The card lists the participants, Summary and action items, with a button that opens Quorvel AI",
      ],
      [
        "Publie une carte de résumé dans le canal Teams de votre choix après chaque export",
        "La carte reprend les participants, le résumé et les actions, avec un bouton qui ouvre Quorvel AI",
      ],
      [
        "Postitab pärast iga eksporti koosoleku kokkuvõtte kaardi teie valitud Teamsi kanalisse",
        "Kaardil on osalejad, kokkuvõte ja tegevuspunktid ning nupp, mis avab Quorvel AI",
      ],
      [
        "エクスポートのたびに、選んだ Teams チャンネルに会議の要約カードを投稿します",
        "カードには参加者、要約、アクションアイテムと、Quorvel AI を開くボタンが表示されます",
      ],
    ),
    scopes: lines(
      ["Reads the names of your teams and channels", "Sends messages to the channel you pick"],
      ["Lit les noms de vos équipes et canaux", "Envoie des messages dans le canal choisi"],
      ["Loeb teie meeskondade ja kanalite nimesid", "Saadab sõnumeid valitud kanalisse"],
      ["チームとチャンネルの名前を読み取ります", "選んだチャンネルにメッセージを送信します"],
    ),
    limitations: lines(
      ["Only channels of teams you belong to can be chosen"],
      ["Seuls les canaux des équipes dont vous êtes membre peuvent être choisis"],
      ["Valida saab ainult nende meeskondade kanaleid, kuhu kuulute"],
      ["選べるのは、所属しているチームのチャンネルだけです"],
    ),
    beforeConnect: lines(
      ["Your organisation may require an administrator to approve the app first"],
      ["Votre organisation peut exiger qu'un administrateur approuve d'abord l'application"],
      ["Teie organisatsioon võib nõuda, et administraator rakenduse esmalt heaks kiidaks"],
      ["組織によっては、先に管理者によるアプリの承認が必要です"],
    ),
    troubleshooting: lines(
      ["If no team is listed, reconnect with an account that is a member of the team"],
      ["Si aucune équipe n'apparaît, reconnectez-vous avec un compte membre de l'équipe"],
      ["Kui ühtegi meeskonda ei kuvata, ühendage uuesti kontoga, mis on meeskonna liige"],
      ["チームが表示されない場合は、そのチームのメンバーのアカウントで再接続してください"],
    ),
  },
  discord: {
    ...vendor("discord", "Discord Inc."),
    exports: lines(
      [
        "Posts a meeting summary to the Discord channel you choose after each export",
        "The message includes the title, participants, Summary and action items",
      ],
      [
        "Publie un résumé de réunion dans le canal Discord de votre choix après chaque export",
        "Le message comprend le titre, les participants, le résumé et les actions",
      ],
      [
        "Postitab pärast iga eksporti koosoleku kokkuvõtte teie valitud Discordi kanalisse",
        "Sõnumis on pealkiri, osalejad, kokkuvõte ja tegevuspunktid",
      ],
      [
        "エクスポートのたびに、選んだ Discord チャンネルに会議の要約を投稿します",
        "メッセージにはタイトル、参加者、要約、アクションアイテムが含まれます",
      ],
    ),
    scopes: lines(
      ["Adds the Quorvel AI bot to the server you pick and posts in its text channels"],
      ["Ajoute le bot Quorvel AI au serveur choisi et publie dans ses salons textuels"],
      ["Lisab Quorvel AI roboti valitud serverisse ja postitab selle tekstikanalitesse"],
      ["選んだサーバーに Quorvel AI ボットを追加し、テキストチャンネルに投稿します"],
    ),
    limitations: lines(
      ["Only text channels the bot can see are listed"],
      ["Seuls les salons textuels visibles par le bot sont proposés"],
      ["Loetletakse ainult robotile nähtavad tekstikanalid"],
      ["一覧に出るのは、ボットが見られるテキストチャンネルだけです"],
    ),
    beforeConnect: lines(
      ["You need the Manage Server permission on the server"],
      ["Il vous faut l'autorisation Gérer le serveur sur ce serveur"],
      ["Teil peab serveris olema serveri haldamise õigus"],
      ["サーバーで「サーバー管理」の権限が必要です"],
    ),
    troubleshooting: lines(
      ["A channel disappeared? Check the bot's role can still view and send messages there"],
      ["Un salon a disparu ? Vérifiez que le rôle du bot peut toujours le voir et y écrire"],
      ["Kanal kadus? Kontrollige, et roboti roll saab seal endiselt sõnumeid näha ja saata"],
      ["チャンネルが消えた場合は、ボットのロールがまだ閲覧と送信をできるか確認してください"],
    ),
  },
  asana: {
    ...vendor("asana", "Asana, Inc."),
    exports: lines(
      [
        "Creates a task for each action item in the Asana project you choose",
        "Each task carries the meeting's title, a link to Quorvel AI and the due date when one was agreed",
      ],
      [
        "Crée une tâche par action dans le projet Asana de votre choix",
        "Chaque tâche reprend le titre de la réunion, un lien vers Quorvel AI et l'échéance convenue le cas échéant",
      ],
      [
        "Loob iga tegevuspunkti kohta ülesande teie valitud Asana projekti",
        "Igal ülesandel on koosoleku pealkiri, link Quorvel AI-le ja kokkulepitud tähtaeg, kui see on olemas",
      ],
      [
        "アクションアイテムごとに、選んだ Asana プロジェクトにタスクを作成します",
        "各タスクには会議のタイトル、Quorvel AI へのリンク、合意した期限がある場合はその期限が入ります",
      ],
    ),
    scopes: lines(
      ["Reads your workspaces and projects", "Creates tasks in the project you pick"],
      ["Lit vos espaces de travail et projets", "Crée des tâches dans le projet choisi"],
      ["Loeb teie tööruume ja projekte", "Loob ülesandeid valitud projekti"],
      ["ワークスペースとプロジェクトを読み取ります", "選んだプロジェクトにタスクを作成します"],
    ),
    limitations: lines(
      ["Tasks are not updated when the meeting changes later"],
      ["Les tâches ne sont pas mises à jour si la réunion change ensuite"],
      ["Ülesandeid ei uuendata, kui koosolek hiljem muutub"],
      ["後で会議が変更されても、タスクは更新されません"],
    ),
    beforeConnect: lines(
      ["Pick an account that can add tasks to the project"],
      ["Choisissez un compte autorisé à ajouter des tâches au projet"],
      ["Valige konto, mis saab projekti ülesandeid lisada"],
      ["プロジェクトにタスクを追加できるアカウントを選んでください"],
    ),
    troubleshooting: lines(
      ["Project missing from the list? Make sure you are a member of it"],
      ["Projet absent de la liste ? Vérifiez que vous en êtes membre"],
      ["Projekt puudub loendist? Veenduge, et olete selle liige"],
      ["プロジェクトが一覧にない場合は、そのメンバーであることを確認してください"],
    ),
  },
  monday: {
    ...vendor("monday", "monday.com"),
    exports: lines(
      [
        "Adds an item for each action item to the monday.com board and group you choose",
        "Items carry the owner's name and due date when the meeting set them",
      ],
      [
        "Ajoute un élément par action au tableau et au groupe monday.com de votre choix",
        "Les éléments reprennent le responsable et l'échéance fixés pendant la réunion",
      ],
      [
        "Lisab iga tegevuspunkti kohta üksuse teie valitud monday.com tahvlile ja rühma",
        "Üksustel on vastutaja nimi ja tähtaeg, kui koosolekul need määrati",
      ],
      [
        "アクションアイテムごとに、選んだ monday.com のボードとグループにアイテムを追加します",
        "会議で決まった場合は、担当者名と期限もアイテムに入ります",
      ],
    ),
    scopes: lines(
      ["Reads your boards and groups and creates items on the board you pick"],
      ["Lit vos tableaux et groupes et crée des éléments sur le tableau choisi"],
      ["Loeb teie tahvleid ja rühmi ning loob üksusi valitud tahvlile"],
      ["ボードとグループを読み取り、選んだボードにアイテムを作成します"],
    ),
    limitations: lines(
      ["Custom columns other than owner and date are left empty"],
      ["Les colonnes personnalisées autres que responsable et date restent vides"],
      ["Muud kohandatud veerud peale vastutaja ja kuupäeva jäävad tühjaks"],
      ["担当者と日付以外のカスタム列は空のままです"],
    ),
    beforeConnect: lines(
      ["Check that you can edit the board you want to use"],
      ["Vérifiez que vous pouvez modifier le tableau voulu"],
      ["Kontrollige, et saate soovitud tahvlit muuta"],
      ["使いたいボードを編集できることを確認してください"],
    ),
    troubleshooting: lines(
      ["Board not listed? Boards shared with you as a viewer cannot receive items"],
      ["Tableau absent ? Un tableau partagé en lecture seule ne peut pas recevoir d'éléments"],
      ["Tahvlit pole loendis? Ainult vaatamiseks jagatud tahvlile ei saa üksusi lisada"],
      ["ボードが表示されない場合、閲覧者として共有されたボードにはアイテムを追加できません"],
    ),
  },
  trello: {
    ...vendor("trello", "Atlassian"),
    exports: lines(
      [
        "Creates a card for each meeting on the Trello list you choose",
        "The card holds the Summary and a checklist of the action items",
      ],
      [
        "Crée une carte par réunion dans la liste Trello de votre choix",
        "La carte contient le résumé et une liste de contrôle des actions",
      ],
      [
        "Loob iga koosoleku kohta kaardi teie valitud Trello loendisse",
        "Kaardil on kokkuvõte ja tegevuspunktide kontroll-loend",
      ],
      [
        "会議ごとに、選んだ Trello リストにカードを作成します",
        "カードには要約とアクションアイテムのチェックリストが入ります",
      ],
    ),
    scopes: lines(
      ["Reads your boards and lists and creates cards on the list you pick"],
      ["Lit vos tableaux et listes et crée des cartes dans la liste choisie"],
      ["Loeb teie tahvleid ja loendeid ning loob kaarte valitud loendisse"],
      ["ボードとリストを読み取り、選んだリストにカードを作成します"],
    ),
    limitations: lines(
      ["Cards are not moved or archived by Quorvel AI"],
      ["Quorvel AI ne déplace ni n'archive les cartes"],
      ["Quorvel AI ei teisalda ega arhiveeri kaarte"],
      ["Quorvel AI がカードを移動したりアーカイブしたりすることはありません"],
    ),
    beforeConnect: lines(
      ["Be a member of the board you want to send cards to"],
      ["Soyez membre du tableau qui recevra les cartes"],
      ["Olge selle tahvli liige, kuhu soovite kaarte saata"],
      ["カードを送るボードのメンバーになってください"],
    ),
    troubleshooting: lines(
      ["Closed boards are not listed; reopen the board to use it"],
      ["Les tableaux fermés ne sont pas proposés ; rouvrez le tableau pour l'utiliser"],
      ["Suletud tahvleid ei loetleta; avage tahvel uuesti, et seda kasutada"],
      ["閉じたボードは表示されません。使うにはボードを再度開いてください"],
    ),
  },
  jira: {
    ...vendor("jira", "Atlassian"),
    exports: lines(
      [
        "Creates an Epic for each meeting in the Jira project you choose",
        "Adds a Task under it for every action item, with the due date when one was agreed",
      ],
      [
        "Crée un epic par réunion dans le projet Jira de votre choix",
        "Ajoute dessous une tâche par action, avec l'échéance convenue le cas échéant",
      ],
      [
        "Loob iga koosoleku kohta eepose teie valitud Jira projekti",
        "Lisab selle alla iga tegevuspunkti kohta ülesande koos kokkulepitud tähtajaga",
      ],
      [
        "会議ごとに、選んだ Jira プロジェクトにエピックを作成します",
        "その下にアクションアイテムごとのタスクを、合意した期限付きで追加します",
      ],
    ),
    scopes: lines(
      ["Reads your sites and projects", "Creates issues in the project you pick"],
      ["Lit vos sites et projets", "Crée des tickets dans le projet choisi"],
      ["Loeb teie saite ja projekte", "Loob probleeme valitud projekti"],
      ["サイトとプロジェクトを読み取ります", "選んだプロジェクトに課題を作成します"],
    ),
    limitations: lines(
      ["Projects without the Epic issue type receive Tasks only"],
      ["Les projets sans type de ticket Epic ne reçoivent que des tâches"],
      ["Projektid, kus eepose tüüpi pole, saavad ainult ülesandeid"],
      ["エピックの課題タイプがないプロジェクトには、タスクだけが作成されます"],
    ),
    beforeConnect: lines(
      ["You need permission to create issues in the project"],
      ["Il vous faut le droit de créer des tickets dans le projet"],
      ["Teil peab olema õigus projektis probleeme luua"],
      ["プロジェクトで課題を作成する権限が必要です"],
    ),
    troubleshooting: lines(
      ["Site missing? Use Refresh sites after you were given access"],
      ["Site absent ? Actualisez la liste des sites une fois l'accès accordé"],
      ["Sait puudub? Värskendage saitide loendit pärast juurdepääsu saamist"],
      ["サイトがない場合は、アクセス権を得た後にサイトを更新してください"],
    ),
  },
  clickup: {
    ...vendor("clickup", "ClickUp"),
    exports: lines(
      [
        "Creates a task for each action item in the ClickUp list you choose",
        "Tasks link back to the meeting in Quorvel AI",
      ],
      [
        "Crée une tâche par action dans la liste ClickUp de votre choix",
        "Les tâches renvoient à la réunion dans Quorvel AI",
      ],
      [
        "Loob iga tegevuspunkti kohta ülesande teie valitud ClickUpi loendisse",
        "Ülesanded viitavad koosolekule Quorvel AI-s",
      ],
      [
        "アクションアイテムごとに、選んだ ClickUp リストにタスクを作成します",
        "タスクには Quorvel AI の会議へのリンクが付きます",
      ],
    ),
    scopes: lines(
      ["Reads your workspaces, spaces and lists and creates tasks in the list you pick"],
      ["Lit vos espaces de travail, espaces et listes et crée des tâches dans la liste choisie"],
      ["Loeb teie tööruume, ruume ja loendeid ning loob ülesandeid valitud loendisse"],
      ["ワークスペース、スペース、リストを読み取り、選んだリストにタスクを作成します"],
    ),
    limitations: lines(
      ["Assignees are not set automatically"],
      ["Les personnes assignées ne sont pas définies automatiquement"],
      ["Täitjaid ei määrata automaatselt"],
      ["担当者は自動では設定されません"],
    ),
    beforeConnect: lines(
      ["Share the workspace with Quorvel AI when ClickUp asks"],
      ["Partagez l'espace de travail avec Quorvel AI quand ClickUp le demande"],
      ["Jagage tööruumi Quorvel AI-ga, kui ClickUp seda küsib"],
      ["ClickUp に求められたら、ワークスペースを Quorvel AI と共有してください"],
    ),
    troubleshooting: lines(
      ["List missing? Reconnect and include its workspace in the authorisation"],
      ["Liste absente ? Reconnectez-vous en incluant son espace de travail dans l'autorisation"],
      ["Loend puudub? Ühendage uuesti ja lisage selle tööruum autoriseerimisse"],
      ["リストがない場合は、そのワークスペースを含めて再接続してください"],
    ),
  },
  notion: {
    ...vendor("notion", "Notion Labs"),
    exports: lines(
      [
        "Creates a page for each meeting under the Notion page you choose",
        "The page holds the Summary, action items, Conclusions and a link to the recording",
      ],
      [
        "Crée une page par réunion sous la page Notion de votre choix",
        "La page contient le résumé, les actions, les conclusions et un lien vers l'enregistrement",
      ],
      [
        "Loob iga koosoleku kohta lehe teie valitud Notioni lehe alla",
        "Lehel on kokkuvõte, tegevuspunktid, järeldused ja link salvestisele",
      ],
      [
        "会議ごとに、選んだ Notion ページの下にページを作成します",
        "ページには要約、アクションアイテム、結論、録音へのリンクが入ります",
      ],
    ),
    scopes: lines(
      ["Reads and writes only the pages you share with Quorvel AI"],
      ["Lit et écrit uniquement les pages que vous partagez avec Quorvel AI"],
      ["Loeb ja kirjutab ainult lehti, mida jagate Quorvel AI-ga"],
      ["Quorvel AI と共有したページだけを読み書きします"],
    ),
    limitations: lines(
      ["Pages already created are not rewritten when the meeting changes"],
      ["Les pages déjà créées ne sont pas réécrites si la réunion change"],
      ["Juba loodud lehti ei kirjutata üle, kui koosolek muutub"],
      ["会議が変更されても、作成済みのページは書き換えられません"],
    ),
    beforeConnect: lines(
      ["Pick the pages to share with Quorvel AI while you connect"],
      ["Choisissez les pages à partager avec Quorvel AI pendant la connexion"],
      ["Valige ühendamise ajal lehed, mida Quorvel AI-ga jagada"],
      ["接続時に、Quorvel AI と共有するページを選んでください"],
    ),
    troubleshooting: lines(
      ["Nothing appears? Check the parent page is still shared with the Quorvel AI connection"],
      [
        "Rien n'apparaît ? Vérifiez que la page parente est toujours partagée avec la connexion Quorvel AI",
      ],
      ["Midagi ei ilmu? Kontrollige, et ülemleht on endiselt Quorvel AI ühendusega jagatud"],
      ["何も表示されない場合は、親ページが Quorvel AI との共有のままか確認してください"],
    ),
  },
  confluence: {
    ...vendor("confluence", "Atlassian"),
    exports: lines(
      [
        "Publishes a page for each meeting in the Confluence space you choose",
        "The page holds the Summary, participants and action items",
      ],
      [
        "Publie une page par réunion dans l'espace Confluence de votre choix",
        "La page contient le résumé, les participants et les actions",
      ],
      [
        "Avaldab iga koosoleku kohta lehe teie valitud Confluence'i ruumis",
        "Lehel on kokkuvõte, osalejad ja tegevuspunktid",
      ],
      [
        "会議ごとに、選んだ Confluence スペースにページを公開します",
        "ページには要約、参加者、アクションアイテムが入ります",
      ],
    ),
    scopes: lines(
      ["Reads your sites and spaces", "Creates pages in the space you pick"],
      ["Lit vos sites et espaces", "Crée des pages dans l'espace choisi"],
      ["Loeb teie saite ja ruume", "Loob lehti valitud ruumi"],
      ["サイトとスペースを読み取ります", "選んだスペースにページを作成します"],
    ),
    limitations: lines(
      ["Test pages stay in the space until you delete them"],
      ["Les pages de test restent dans l'espace jusqu'à ce que vous les supprimiez"],
      ["Testlehed jäävad ruumi, kuni need kustutate"],
      ["テストページは削除するまでスペースに残ります"],
    ),
    beforeConnect: lines(
      ["You need permission to add pages to the space"],
      ["Il vous faut le droit d'ajouter des pages dans l'espace"],
      ["Teil peab olema õigus ruumi lehti lisada"],
      ["スペースにページを追加する権限が必要です"],
    ),
    troubleshooting: lines(
      ["Space missing? Use Refresh sites, then choose the site again"],
      ["Espace absent ? Actualisez les sites, puis choisissez de nouveau le site"],
      ["Ruum puudub? Värskendage saite ja valige sait uuesti"],
      ["スペースがない場合は、サイトを更新してから再度サイトを選んでください"],
    ),
  },
  salesforce: {
    ...vendor("salesforce", "Salesforce"),
    exports: lines(
      [
        "Logs each meeting on the matched Contact and Opportunity with its Summary",
        "Creates a follow-up Task for every action item",
      ],
      [
        "Consigne chaque réunion avec son résumé sur le contact et l'opportunité correspondants",
        "Crée une tâche de suivi par action",
      ],
      [
        "Salvestab iga koosoleku koos kokkuvõttega vastavale kontaktile ja müügivõimalusele",
        "Loob iga tegevuspunkti kohta järelülesande",
      ],
      [
        "各会議を要約付きで、該当する取引先責任者と商談に記録します",
        "アクションアイテムごとにフォローアップのタスクを作成します",
      ],
    ),
    scopes: lines(
      ["Reads contacts, opportunities and users; creates notes and tasks"],
      ["Lit les contacts, opportunités et utilisateurs ; crée des notes et des tâches"],
      ["Loeb kontakte, müügivõimalusi ja kasutajaid; loob märkmeid ja ülesandeid"],
      ["取引先責任者、商談、ユーザーを読み取り、メモとタスクを作成します"],
    ),
  },
  hubspot: {
    ...vendor("hubspot", "HubSpot"),
    exports: lines(
      [
        "Posts a meeting summary Note on the matched Contact, Company or Deal",
        "Creates a Task for each action item, assigned to the owner you choose",
      ],
      [
        "Publie une note de résumé sur le contact, l'entreprise ou l'affaire correspondants",
        "Crée une tâche par action, attribuée au responsable de votre choix",
      ],
      [
        "Postitab kokkuvõtte märkme vastavale kontaktile, ettevõttele või tehingule",
        "Loob iga tegevuspunkti kohta ülesande, mis määratakse teie valitud omanikule",
      ],
      [
        "該当する連絡先・会社・取引に会議の要約メモを投稿します",
        "アクションアイテムごとにタスクを作成し、選んだ担当者に割り当てます",
      ],
    ),
    scopes: lines(
      ["Reads contacts, companies, deals and owners; creates notes and tasks"],
      ["Lit les contacts, entreprises, affaires et responsables ; crée des notes et des tâches"],
      ["Loeb kontakte, ettevõtteid, tehinguid ja omanikke; loob märkmeid ja ülesandeid"],
      ["連絡先、会社、取引、担当者を読み取り、メモとタスクを作成します"],
    ),
  },
  pipedrive: {
    ...vendor("pipedrive", "Pipedrive"),
    exports: lines(
      [
        "Adds the meeting's Summary as a note on the matched person or deal",
        "Creates an activity for each action item",
      ],
      [
        "Ajoute le résumé de la réunion en note sur la personne ou l'affaire correspondante",
        "Crée une activité par action",
      ],
      [
        "Lisab koosoleku kokkuvõtte märkmena vastavale isikule või tehingule",
        "Loob iga tegevuspunkti kohta tegevuse",
      ],
      [
        "会議の要約を、該当する人物または取引にメモとして追加します",
        "アクションアイテムごとに活動を作成します",
      ],
    ),
    scopes: lines(
      ["Reads persons, deals and users; creates notes and activities"],
      ["Lit les personnes, affaires et utilisateurs ; crée des notes et des activités"],
      ["Loeb isikuid, tehinguid ja kasutajaid; loob märkmeid ja tegevusi"],
      ["人物、取引、ユーザーを読み取り、メモと活動を作成します"],
    ),
    limitations: lines(
      ["Meetings without a matching person or deal are not logged"],
      ["Les réunions sans personne ni affaire correspondante ne sont pas consignées"],
      ["Koosolekuid, millel pole vastavat isikut ega tehingut, ei salvestata"],
      ["該当する人物や取引がない会議は記録されません"],
    ),
    beforeConnect: lines(
      ["Connect with a user who can see the deals you want to log to"],
      ["Connectez-vous avec un utilisateur qui voit les affaires concernées"],
      ["Ühendage kasutajaga, kes näeb tehinguid, millele soovite salvestada"],
      ["記録したい取引を閲覧できるユーザーで接続してください"],
    ),
    troubleshooting: lines(
      ["Nothing logged? Check the participants' e-mail addresses exist on a Pipedrive person"],
      [
        "Rien n'est consigné ? Vérifiez que les adresses des participants existent sur une personne Pipedrive",
      ],
      [
        "Midagi ei salvestatud? Kontrollige, et osalejate e-posti aadressid on Pipedrive'i isikul olemas",
      ],
      [
        "記録されない場合は、参加者のメールアドレスが Pipedrive の人物に登録されているか確認してください",
      ],
    ),
  },
  zoho: {
    ...vendor("zoho", "Zoho Corporation"),
    exports: CRM_NOTE_AND_TASKS,
    scopes: lines(
      ["Reads contacts, deals and users in your data centre; creates notes and tasks"],
      [
        "Lit les contacts, affaires et utilisateurs de votre centre de données ; crée des notes et des tâches",
      ],
      ["Loeb teie andmekeskuse kontakte, tehinguid ja kasutajaid; loob märkmeid ja ülesandeid"],
      ["ご利用のデータセンターの連絡先、商談、ユーザーを読み取り、メモとタスクを作成します"],
    ),
  },
  freshsales: {
    ...vendor("freshsales", "Freshworks"),
    exports: CRM_NOTE_AND_TASKS,
    scopes: lines(
      ["Uses your API key to read contacts, deals and owners and to create notes and tasks"],
      [
        "Utilise votre clé API pour lire les contacts, affaires et responsables et créer des notes et des tâches",
      ],
      [
        "Kasutab teie API-võtit kontaktide, tehingute ja omanike lugemiseks ning märkmete ja ülesannete loomiseks",
      ],
      ["API キーを使って連絡先、商談、担当者を読み取り、メモとタスクを作成します"],
    ),
  },
  apollo: {
    ...vendor("apollo", "Apollo.io"),
    exports: lines(
      [
        "Adds a meeting summary Note on the matched Contact",
        "Includes the action items agreed with that contact",
      ],
      [
        "Ajoute une note de résumé sur le contact correspondant",
        "Inclut les actions convenues avec ce contact",
      ],
      [
        "Lisab kokkuvõtte märkme vastavale kontaktile",
        "Sisaldab selle kontaktiga kokku lepitud tegevuspunkte",
      ],
      [
        "該当する連絡先に会議の要約メモを追加します",
        "その連絡先と合意したアクションアイテムも含めます",
      ],
    ),
    scopes: lines(
      ["Uses your API key to read contacts and owners and to create notes"],
      ["Utilise votre clé API pour lire les contacts et responsables et créer des notes"],
      ["Kasutab teie API-võtit kontaktide ja omanike lugemiseks ning märkmete loomiseks"],
      ["API キーを使って連絡先と担当者を読み取り、メモを作成します"],
    ),
  },
  clay: {
    ...vendor("clay", "Clay Labs"),
    exports: lines(
      [
        "Sends one row per meeting to your Clay table's webhook",
        "The row holds the title, date, participants, Summary and action items",
      ],
      [
        "Envoie une ligne par réunion vers le webhook de votre table Clay",
        "La ligne contient le titre, la date, les participants, le résumé et les actions",
      ],
      [
        "Saadab iga koosoleku kohta ühe rea teie Clay tabeli veebikonksule",
        "Real on pealkiri, kuupäev, osalejad, kokkuvõte ja tegevuspunktid",
      ],
      [
        "会議ごとに 1 行を Clay テーブルの Webhook に送ります",
        "行にはタイトル、日付、参加者、要約、アクションアイテムが入ります",
      ],
    ),
    scopes: lines(
      ["Only posts to the webhook address you enter"],
      ["Publie uniquement vers l'adresse webhook que vous saisissez"],
      ["Postitab ainult teie sisestatud veebikonksu aadressile"],
      ["入力した Webhook アドレスにだけ送信します"],
    ),
  },
  attio: {
    ...vendor("attio", "Attio"),
    exports: lines(
      [
        "Adds a meeting summary Note on the matched Person, Company or Deal",
        "Creates a task for each action item, assigned to the member you choose",
      ],
      [
        "Ajoute une note de résumé sur la personne, l'entreprise ou l'affaire correspondantes",
        "Crée une tâche par action, attribuée au membre de votre choix",
      ],
      [
        "Lisab kokkuvõtte märkme vastavale isikule, ettevõttele või tehingule",
        "Loob iga tegevuspunkti kohta ülesande, mis määratakse teie valitud liikmele",
      ],
      [
        "該当する人物・会社・取引に会議の要約メモを追加します",
        "アクションアイテムごとにタスクを作成し、選んだメンバーに割り当てます",
      ],
    ),
    scopes: lines(
      ["Reads people, companies, deals and members; creates notes and tasks"],
      ["Lit les personnes, entreprises, affaires et membres ; crée des notes et des tâches"],
      ["Loeb isikuid, ettevõtteid, tehinguid ja liikmeid; loob märkmeid ja ülesandeid"],
      ["人物、会社、取引、メンバーを読み取り、メモとタスクを作成します"],
    ),
  },
  zendesk: {
    ...vendor("zendesk", "Zendesk"),
    exports: lines(
      [
        "Adds the meeting's Summary as an internal note on the matching ticket",
        "Lists the action items in the same note",
      ],
      [
        "Ajoute le résumé de la réunion en note interne sur le ticket correspondant",
        "Liste les actions dans la même note",
      ],
      [
        "Lisab koosoleku kokkuvõtte sisemärkmena vastavale piletile",
        "Loetleb samas märkmes tegevuspunktid",
      ],
      [
        "会議の要約を、該当するチケットに社内メモとして追加します",
        "同じメモにアクションアイテムも記載します",
      ],
    ),
    scopes: lines(
      ["Uses your API token to read tickets and add internal notes"],
      ["Utilise votre jeton API pour lire les tickets et ajouter des notes internes"],
      ["Kasutab teie API-tunnust piletite lugemiseks ja sisemärkmete lisamiseks"],
      ["API トークンを使ってチケットを読み取り、社内メモを追加します"],
    ),
  },
  "google docs": {
    ...vendor("google docs", "Google"),
    exports: lines(
      [
        "Saves each meeting as a Google Doc in the Drive folder you choose",
        "The document holds the Summary, action items, Conclusions and the participants",
      ],
      [
        "Enregistre chaque réunion comme Google Doc dans le dossier Drive de votre choix",
        "Le document contient le résumé, les actions, les conclusions et les participants",
      ],
      [
        "Salvestab iga koosoleku Google'i dokumendina teie valitud Drive'i kausta",
        "Dokumendis on kokkuvõte, tegevuspunktid, järeldused ja osalejad",
      ],
      [
        "各会議を、選んだドライブのフォルダに Google ドキュメントとして保存します",
        "ドキュメントには要約、アクションアイテム、結論、参加者が入ります",
      ],
    ),
    scopes: lines(
      ["Creates files in your Drive and reads only the files it created or you picked"],
      [
        "Crée des fichiers dans votre Drive et ne lit que ceux qu'il a créés ou que vous avez choisis",
      ],
      ["Loob teie Drive'i faile ja loeb ainult enda loodud või teie valitud faile"],
      ["ドライブにファイルを作成し、自身が作成したファイルか選んだファイルだけを読み取ります"],
    ),
    limitations: lines(
      ["Documents are not updated when the meeting changes later"],
      ["Les documents ne sont pas mis à jour si la réunion change ensuite"],
      ["Dokumente ei uuendata, kui koosolek hiljem muutub"],
      ["後で会議が変更されても、ドキュメントは更新されません"],
    ),
    beforeConnect: lines(
      ["Create the folder you want summaries in, if it does not exist yet"],
      ["Créez le dossier destiné aux résumés s'il n'existe pas encore"],
      ["Looge kokkuvõtete jaoks kaust, kui seda veel pole"],
      ["要約を保存するフォルダがまだなければ、作成しておいてください"],
    ),
    troubleshooting: lines(
      ["Folder not found? Pick it again; shared drives need edit access"],
      [
        "Dossier introuvable ? Choisissez-le de nouveau ; les Drive partagés exigent un accès en modification",
      ],
      ["Kausta ei leitud? Valige see uuesti; jagatud draivid vajavad muutmisõigust"],
      ["フォルダが見つからない場合は選び直してください。共有ドライブには編集権限が必要です"],
    ),
  },
  sharepoint: {
    ...vendor("sharepoint", "Microsoft"),
    exports: lines(
      [
        "Saves each meeting as a document in the SharePoint folder you choose",
        "The document holds the Summary, action items and participants",
      ],
      [
        "Enregistre chaque réunion comme document dans le dossier SharePoint de votre choix",
        "Le document contient le résumé, les actions et les participants",
      ],
      [
        "Salvestab iga koosoleku dokumendina teie valitud SharePointi kausta",
        "Dokumendis on kokkuvõte, tegevuspunktid ja osalejad",
      ],
      [
        "各会議を、選んだ SharePoint フォルダにドキュメントとして保存します",
        "ドキュメントには要約、アクションアイテム、参加者が入ります",
      ],
    ),
    scopes: lines(
      ["Reads your sites and libraries and writes files to the folder you pick"],
      ["Lit vos sites et bibliothèques et écrit des fichiers dans le dossier choisi"],
      ["Loeb teie saite ja teeke ning kirjutab faile valitud kausta"],
      ["サイトとライブラリを読み取り、選んだフォルダにファイルを書き込みます"],
    ),
    limitations: lines(
      ["Some organisations allow the connection only after an administrator approves it"],
      ["Certaines organisations n'autorisent la connexion qu'après l'accord d'un administrateur"],
      ["Mõni organisatsioon lubab ühenduse alles pärast administraatori heakskiitu"],
      ["組織によっては、管理者の承認後にのみ接続できます"],
    ),
    beforeConnect: lines(
      ["Ask your IT administrator whether Quorvel AI needs their approval"],
      ["Demandez à votre administrateur informatique si Quorvel AI nécessite son accord"],
      ["Küsige IT-administraatorilt, kas Quorvel AI vajab tema heakskiitu"],
      ["Quorvel AI に管理者の承認が必要か、IT 管理者に確認してください"],
    ),
    troubleshooting: lines(
      ["Asked for admin approval? Forward the consent link to your IT administrator"],
      [
        "Accord administrateur demandé ? Transmettez le lien de consentement à votre administrateur",
      ],
      ["Küsiti administraatori heakskiitu? Saatke nõusoleku link oma IT-administraatorile"],
      ["管理者の承認を求められた場合は、同意リンクを IT 管理者に転送してください"],
    ),
  },
  dropbox: {
    ...vendor("dropbox", "Dropbox, Inc."),
    exports: lines(
      [
        "Saves each meeting as a document in the Dropbox folder you choose",
        "The document holds the Summary, action items and participants",
      ],
      [
        "Enregistre chaque réunion comme document dans le dossier Dropbox de votre choix",
        "Le document contient le résumé, les actions et les participants",
      ],
      [
        "Salvestab iga koosoleku dokumendina teie valitud Dropboxi kausta",
        "Dokumendis on kokkuvõte, tegevuspunktid ja osalejad",
      ],
      [
        "各会議を、選んだ Dropbox フォルダにドキュメントとして保存します",
        "ドキュメントには要約、アクションアイテム、参加者が入ります",
      ],
    ),
    scopes: FOLDER_SCOPES,
    limitations: lines(
      ["A file of the same name is kept; the new one gets a number"],
      ["Un fichier du même nom est conservé ; le nouveau reçoit un numéro"],
      ["Sama nimega fail jääb alles; uus saab numbri"],
      ["同じ名前のファイルは残り、新しいファイルには番号が付きます"],
    ),
    beforeConnect: lines(
      ["Make sure your Dropbox has space for new documents"],
      ["Vérifiez que votre Dropbox a de la place pour de nouveaux documents"],
      ["Veenduge, et teie Dropboxis on uute dokumentide jaoks ruumi"],
      ["Dropbox に新しいドキュメントを保存する空き容量があるか確認してください"],
    ),
    troubleshooting: lines(
      ["Nothing saved? Check the folder still exists and was not moved"],
      ["Rien d'enregistré ? Vérifiez que le dossier existe toujours et n'a pas été déplacé"],
      ["Midagi ei salvestatud? Kontrollige, et kaust on endiselt olemas ega ole teisaldatud"],
      ["保存されない場合は、フォルダが存在し、移動されていないか確認してください"],
    ),
  },
  box: {
    ...vendor("box", "Box, Inc."),
    exports: lines(
      [
        "Saves each meeting as a document in the Box folder you choose",
        "The document holds the Summary, action items and participants",
      ],
      [
        "Enregistre chaque réunion comme document dans le dossier Box de votre choix",
        "Le document contient le résumé, les actions et les participants",
      ],
      [
        "Salvestab iga koosoleku dokumendina teie valitud Boxi kausta",
        "Dokumendis on kokkuvõte, tegevuspunktid ja osalejad",
      ],
      [
        "各会議を、選んだ Box フォルダにドキュメントとして保存します",
        "ドキュメントには要約、アクションアイテム、参加者が入ります",
      ],
    ),
    scopes: FOLDER_SCOPES,
    limitations: lines(
      ["Folders shared with you as a viewer cannot receive files"],
      ["Un dossier partagé en lecture seule ne peut pas recevoir de fichiers"],
      ["Ainult vaatamiseks jagatud kaustadesse ei saa faile lisada"],
      ["閲覧者として共有されたフォルダにはファイルを保存できません"],
    ),
    beforeConnect: lines(
      ["You need editor access to the folder you want to use"],
      ["Il vous faut un accès éditeur au dossier voulu"],
      ["Teil peab soovitud kaustale olema toimetaja juurdepääs"],
      ["使いたいフォルダの編集者権限が必要です"],
    ),
    troubleshooting: lines(
      ["Permission error? Ask the folder's owner to make you an editor"],
      ["Erreur d'autorisation ? Demandez au propriétaire du dossier de vous nommer éditeur"],
      ["Õiguste viga? Paluge kausta omanikul teid toimetajaks määrata"],
      ["権限エラーの場合は、フォルダの所有者に編集者にしてもらうよう依頼してください"],
    ),
  },
  gmail: {
    ...vendor("gmail", "Google"),
    exports: lines(
      [
        "Sends one formatted summary email per meeting from your own Gmail address",
        "The email goes to the recipient you choose and holds the Summary and action items",
      ],
      [
        "Envoie un e-mail de résumé mis en forme par réunion depuis votre propre adresse Gmail",
        "L'e-mail part vers le destinataire choisi et contient le résumé et les actions",
      ],
      [
        "Saadab iga koosoleku kohta ühe vormindatud kokkuvõttekirja teie enda Gmaili aadressilt",
        "Kiri läheb teie valitud adressaadile ning sisaldab kokkuvõtet ja tegevuspunkte",
      ],
      [
        "会議ごとに、ご自身の Gmail アドレスから整形済みの要約メールを 1 通送信します",
        "メールは選んだ宛先に届き、要約とアクションアイテムが入ります",
      ],
    ),
    scopes: MAIL_SCOPES,
    limitations: MAIL_LIMITATIONS,
    beforeConnect: lines(
      ["Sign in with the Gmail account the emails should come from"],
      ["Connectez-vous avec le compte Gmail qui doit envoyer les e-mails"],
      ["Logige sisse Gmaili kontoga, millelt kirjad peaksid tulema"],
      ["メールの送信元にしたい Gmail アカウントでサインインしてください"],
    ),
    troubleshooting: lines(
      ["No email arrived? Check the recipient's spam folder and the address you saved"],
      [
        "Aucun e-mail reçu ? Vérifiez le dossier indésirables du destinataire et l'adresse enregistrée",
      ],
      ["Kirja ei tulnud? Kontrollige adressaadi rämpsposti kausta ja salvestatud aadressi"],
      ["メールが届かない場合は、宛先の迷惑メールフォルダと保存したアドレスを確認してください"],
    ),
  },
  "outlook email": {
    ...vendor("outlook email", "Microsoft"),
    exports: lines(
      [
        "Sends one formatted summary email per meeting from your own Outlook address",
        "The email goes to the recipient you choose and holds the Summary and action items",
      ],
      [
        "Envoie un e-mail de résumé mis en forme par réunion depuis votre propre adresse Outlook",
        "L'e-mail part vers le destinataire choisi et contient le résumé et les actions",
      ],
      [
        "Saadab iga koosoleku kohta ühe vormindatud kokkuvõttekirja teie enda Outlooki aadressilt",
        "Kiri läheb teie valitud adressaadile ning sisaldab kokkuvõtet ja tegevuspunkte",
      ],
      [
        "会議ごとに、ご自身の Outlook アドレスから整形済みの要約メールを 1 通送信します",
        "メールは選んだ宛先に届き、要約とアクションアイテムが入ります",
      ],
    ),
    scopes: MAIL_SCOPES,
    limitations: MAIL_LIMITATIONS,
    beforeConnect: lines(
      ["Sign in with the Outlook account the emails should come from"],
      ["Connectez-vous avec le compte Outlook qui doit envoyer les e-mails"],
      ["Logige sisse Outlooki kontoga, millelt kirjad peaksid tulema"],
      ["メールの送信元にしたい Outlook アカウントでサインインしてください"],
    ),
    troubleshooting: lines(
      ["No email arrived? Check the recipient's junk folder and the address you saved"],
      [
        "Aucun e-mail reçu ? Vérifiez le dossier courrier indésirable du destinataire et l'adresse enregistrée",
      ],
      ["Kirja ei tulnud? Kontrollige adressaadi rämpsposti kausta ja salvestatud aadressi"],
      ["メールが届かない場合は、宛先の迷惑メールフォルダと保存したアドレスを確認してください"],
    ),
  },
  "google calendar": {
    ...vendor("google calendar", "Google"),
    exports: lines(
      ["Brings your upcoming meetings into Quorvel AI", "Keeps the list in step as events change"],
      [
        "Importe vos prochaines réunions dans Quorvel AI",
        "Tient la liste à jour quand les événements changent",
      ],
      [
        "Toob teie tulevased koosolekud Quorvel AI-sse",
        "Hoiab loendi sündmuste muutumisel ajakohasena",
      ],
      ["今後の会議を Quorvel AI に取り込みます", "予定が変わると一覧も更新されます"],
    ),
    scopes: lines(
      ["Reads your calendar list and event details; read-only"],
      ["Lit la liste de vos agendas et le détail des événements ; en lecture seule"],
      ["Loeb teie kalendrite loendit ja sündmuste üksikasju; ainult lugemiseks"],
      ["カレンダーの一覧と予定の詳細を読み取ります(読み取り専用)"],
    ),
  },
  "outlook calendar": {
    ...vendor("outlook calendar", "Microsoft"),
    exports: lines(
      [
        "Brings your upcoming Outlook meetings into Quorvel AI",
        "Syncs again automatically within 15 minutes of a change",
      ],
      [
        "Importe vos prochaines réunions Outlook dans Quorvel AI",
        "Se resynchronise automatiquement dans les 15 minutes qui suivent un changement",
      ],
      [
        "Toob teie tulevased Outlooki koosolekud Quorvel AI-sse",
        "Sünkroonib muudatuse järel automaatselt 15 minuti jooksul",
      ],
      [
        "Outlook の今後の会議を Quorvel AI に取り込みます",
        "変更があると 15 分以内に自動で再同期します",
      ],
    ),
    scopes: lines(
      ["Reads your calendars and event details; read-only"],
      ["Lit vos agendas et le détail des événements ; en lecture seule"],
      ["Loeb teie kalendreid ja sündmuste üksikasju; ainult lugemiseks"],
      ["カレンダーと予定の詳細を読み取ります(読み取り専用)"],
    ),
  },
  linear: {
    ...vendor("linear", "Linear"),
    exports: lines(
      [
        "Creates an issue for each action item in the Linear team you choose",
        "Issues link back to the meeting in Quorvel AI",
      ],
      [
        "Crée un ticket par action dans l'équipe Linear de votre choix",
        "Les tickets renvoient à la réunion dans Quorvel AI",
      ],
      [
        "Loob iga tegevuspunkti kohta probleemi teie valitud Lineari meeskonnale",
        "Probleemid viitavad koosolekule Quorvel AI-s",
      ],
      [
        "アクションアイテムごとに、選んだ Linear チームに課題を作成します",
        "課題には Quorvel AI の会議へのリンクが付きます",
      ],
    ),
    scopes: lines(
      ["Reads your teams and creates issues in the team you pick"],
      ["Lit vos équipes et crée des tickets dans l'équipe choisie"],
      ["Loeb teie meeskondi ja loob probleeme valitud meeskonnale"],
      ["チームを読み取り、選んだチームに課題を作成します"],
    ),
    limitations: lines(
      ["Issues are created in the team's default state"],
      ["Les tickets sont créés dans l'état par défaut de l'équipe"],
      ["Probleemid luuakse meeskonna vaikeolekus"],
      ["課題はチームの既定の状態で作成されます"],
    ),
    beforeConnect: lines(
      ["Be a member of the team you want issues in"],
      ["Soyez membre de l'équipe qui recevra les tickets"],
      ["Olge selle meeskonna liige, kuhu soovite probleeme"],
      ["課題を作成するチームのメンバーになってください"],
    ),
    troubleshooting: lines(
      ["Team missing? Reconnect with an account that belongs to it"],
      ["Équipe absente ? Reconnectez-vous avec un compte qui en fait partie"],
      ["Meeskond puudub? Ühendage uuesti kontoga, mis kuulub sellesse"],
      ["チームがない場合は、そのチームに所属するアカウントで再接続してください"],
    ),
  },
};

/** Display names the table knows under another name. */
const INFO_ALIASES: Partial<Record<string, InfoName>> = {
  "monday.com": "monday",
  "zoho crm": "zoho",
  "apollo.io": "apollo",
  teams: "microsoft teams",
  microsoft_teams: "microsoft teams",
  google: "google docs",
  outlook: "outlook calendar",
};

/** The info texts of a display name, trimmed and in any case; undefined when it has none. */
export function findConnectorInfo(name: string): ConnectorInfo | undefined {
  const key = name.trim().toLowerCase();
  const known = Object.hasOwn(connectorInfoTexts, key)
    ? (key as InfoName)
    : Object.hasOwn(INFO_ALIASES, key)
      ? INFO_ALIASES[key]
      : undefined;
  return known === undefined ? undefined : connectorInfoTexts[known];
}

/** The lines in the interface's language, or the English ones when that list is empty. */
export function infoLinesIn(list: InfoLines | undefined, language: string): readonly string[] {
  if (!list) return [];
  const own = list[menuLanguage(language)];
  return own.length > 0 ? own : list.en;
}
