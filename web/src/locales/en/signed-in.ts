import { account } from './account'
import { avatar } from './avatar'
import { admin } from './admin'
import { automations } from './automations'
import { aiAssistant, aiColumns, aiConsultant } from './ai'
import { channels } from './channels'
import { directMessages } from './directMessages'
import { flows } from './flows'
import { formatting } from './formatting'
import { groups } from './groups'
import { kanban } from './kanban'
import { invites, members } from './members'
import { messages } from './messages'
import { nav } from './nav'
import { notifications } from './notifications'
import { presence } from './presence'
import { shortcuts } from './shortcuts'
import { support } from './support'
import { tasks } from './tasks'
import { taskDetails } from './taskDetails'
import { taskPage } from './taskPage'
import { teamTimesheets } from './teamTimesheets'
import { timeOverview } from './timeOverview'
import { timer } from './timer'
import { timesheet } from './timesheet'
import { voice, voiceMessage, voiceRecorder } from './voice'
import { workspace } from './workspace'
import { workspaceSettings } from './workspaceSettings'

/** The English texts only the signed-in application draws, loaded with its frame. */
export const signedInTexts = {
  nav,
  notifications,
  account,
  avatar,
  admin,
  shortcuts,
  support,
  workspace,
  workspaceSettings,
  members,
  invites,
  flows,
  groups,
  kanban,
  automations,
  tasks,
  taskPage,
  taskDetails,
  timer,
  teamTimesheets,
  timeOverview,
  timesheet,
  presence,
  messages,
  channels,
  directMessages,
  formatting,
  voice,
  voiceRecorder,
  voiceMessage,
  aiAssistant,
  aiColumns,
  aiConsultant,
}
