import { account } from './account'
import { auth } from './auth'
import { common } from './common'
import { desktop } from './desktop'
import { errors } from './errors'
import { flows } from './flows'
import { formatting } from './formatting'
import { groups } from './groups'
import { kanban } from './kanban'
import { languages } from './languages'
import { messages } from './messages'
import { nav } from './nav'
import { presence } from './presence'
import { refusals } from './refusals'
import { shortcuts } from './shortcuts'
import { success } from './success'
import { timer } from './timer'
import { timesheet } from './timesheet'
import { ui } from './ui'
import { workspace } from './workspace'

export const translation = {
  common,
  errors,
  refusals,
  success,
  auth,
  nav,
  account,
  languages,
  shortcuts,
  ui,
  workspace,
  flows,
  groups,
  kanban,
  timer,
  timesheet,
  presence,
  messages,
  formatting,
  desktop,
}
