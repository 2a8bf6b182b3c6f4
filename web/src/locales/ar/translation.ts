import { account } from './account'
import { avatar } from './avatar'
import { admin } from './admin'
import { automations } from './automations'
import { aiAssistant, aiColumns, aiConsultant } from './ai'
import { auth } from './auth'
import { channels } from './channels'
import { common } from './common'
import { desktop } from './desktop'
import { directMessages } from './directMessages'
import { errors } from './errors'
import { flows } from './flows'
import { formatting } from './formatting'
import { groups } from './groups'
import { kanban } from './kanban'
import { languages } from './languages'
import { invites, members } from './members'
import { messages } from './messages'
import { nav } from './nav'
import { notifications } from './notifications'
import { presence } from './presence'
import { refusals } from './refusals'
import { shortcuts } from './shortcuts'
import { success } from './success'
import { support } from './support'
import { tasks } from './tasks'
import { taskDetails } from './taskDetails'
import { taskPage } from './taskPage'
import { teamTimesheets } from './teamTimesheets'
import { timeOverview } from './timeOverview'
import { timer } from './timer'
import { timesheet } from './timesheet'
import { ui } from './ui'
import { voice, voiceMessage, voiceRecorder } from './voice'
import { workspace } from './workspace'
import { workspaceSettings } from './workspaceSettings'

export const translation = {
  common,
  errors,
  refusals,
  success,
  auth,
  nav,
  notifications,
  account,
  avatar,
  admin,
  languages,
  shortcuts,
  support,
  ui,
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
  desktop,
  voice,
  voiceRecorder,
  voiceMessage,
  aiAssistant,
  aiColumns,
  aiConsultant,
}
