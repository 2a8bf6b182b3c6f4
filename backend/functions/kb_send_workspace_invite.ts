import { randomBytes } from 'node:crypto'
import { z } from 'zod'
import { defineFunction, FunctionError, jsonResponse, readJson } from '../src/functions/define'
import { sendMail } from '../src/mail/outbox'
import { oneLine } from '../src/mail/smtp'

const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/
export const INVITE_VALID_DAYS = 7
// Enough for a manager inviting a team, too few to use the backend to mail strangers in bulk.
export const INVITES_PER_HOUR = 20

const Body = z.object({
  workspaceId: z.uuid({ error: 'workspaceId must be a workspace id' }),
  email: z.string({ error: 'email is required' }),
  role: z.enum(['member', 'admin'], { error: 'An invitation gives the role "member" or "admin"' }),
})

interface Sender {
  role: string | null
  is_personal: boolean
  workspace_name: string
  sender_email: string
  sender_name: string
}

interface StoredInvite {
  id: string
  workspace_id: string
  email: string
  role: string
  status: string
  invited_by: string
  expires_at: string
  created_at: string
}

function address(raw: string): string {
  const email = raw.trim().toLowerCase()
  if (!EMAIL_PATTERN.test(email) || email.length > 320) {
    throw new FunctionError(400, 'Please enter a valid email address')
  }
  return email
}

function invitationMail(sender: Sender, role: string, link: string, expiresAt: string) {
  const who = oneLine(sender.sender_name) || sender.sender_email
  const workspace = oneLine(sender.workspace_name)
  return {
    subject: `${who} invited you to ${workspace} on Tarmelo`,
    body: [
      `${who} invited you to join the workspace "${workspace}" on Tarmelo as ${role === 'admin' ? 'an admin' : 'a member'}.`,
      '',
      'Open this link to accept the invitation:',
      '',
      link,
      '',
      `The invitation is valid for ${INVITE_VALID_DAYS} days, until ${new Date(expiresAt).toUTCString()}.`,
      'If you did not expect it, you can ignore this message.',
    ].join('\n'),
  }
}

/**
 * Stores a pending invitation by e-mail (replacing one already pending for the address) and mails
 * its link. The link's address is the server's own site address, never one from the request.
 */
export default defineFunction({
  async handle({ request, caller, ctx }) {
    const userId = caller.userId
    if (!userId) throw new FunctionError(401, 'Not authenticated')
    const parsed = Body.safeParse(await readJson(request))
    if (!parsed.success) throw new FunctionError(400, parsed.error.issues[0]?.message ?? 'Invalid request')
    const { workspaceId, role } = parsed.data
    const email = address(parsed.data.email)
    const token = randomBytes(32).toString('hex')

    const { sender, invite } = await ctx.db.asOwner(async (tx) => {
      // One sender's invitations are counted one at a time, so the hourly limit holds.
      await tx.query('select pg_advisory_xact_lock(hashtext($1))', [`kb_send_workspace_invite:${userId}`])
      const found = await tx.query<Sender>(
        `select m.role, w.is_personal, w.name as workspace_name, lower(u.email) as sender_email,
                coalesce(nullif(btrim(p.full_name), ''), p.username, '') as sender_name
           from public.kb_workspaces w
           join auth.users u on u.id = $2
           left join public.kb_profiles p on p.id = u.id
           left join public.kb_workspace_members m on m.workspace_id = w.id and m.user_id = u.id
          where w.id = $1`,
        [workspaceId, userId],
      )
      const sender = found.rows[0]
      if (!sender || (sender.role !== 'owner' && sender.role !== 'admin')) {
        throw new FunctionError(403, 'Only owners and admins can invite people to this workspace')
      }
      if (sender.is_personal) throw new FunctionError(400, 'A personal workspace cannot have invitations')
      if (email === sender.sender_email) throw new FunctionError(400, 'You cannot invite yourself')
      const member = await tx.query(
        `select 1 from public.kb_workspace_members m join auth.users u on u.id = m.user_id
          where m.workspace_id = $1 and lower(u.email) = $2`,
        [workspaceId, email],
      )
      if (member.rowCount) throw new FunctionError(409, 'This person is already a member of this workspace')
      const sent = await tx.query<{ count: string }>(
        `select count(*) from public.kb_workspace_email_invites
          where invited_by = $1 and created_at > now() - interval '1 hour'`,
        [userId],
      )
      if (Number(sent.rows[0]?.count ?? 0) >= INVITES_PER_HOUR) {
        throw new FunctionError(429, 'Too many invitations sent; wait a while and try again')
      }
      await tx.query(
        `update public.kb_workspace_email_invites set status = 'cancelled'
          where workspace_id = $1 and email = $2 and status = 'pending'`,
        [workspaceId, email],
      )
      const stored = await tx.query<StoredInvite>(
        `insert into public.kb_workspace_email_invites
           (workspace_id, email, role, invite_token, invited_by, expires_at)
         values ($1, $2, $3, $4, $5, now() + make_interval(days => $6))
         returning id, workspace_id, email, role, status, invited_by, expires_at, created_at`,
        [workspaceId, email, role, token, userId, INVITE_VALID_DAYS],
      )
      return { sender, invite: stored.rows[0] as StoredInvite }
    })

    const link = `${ctx.config.siteUrl}/invite/${token}`
    const mail = {
      to: email,
      kind: 'invite',
      ...invitationMail(sender, role, link, invite.expires_at),
      actionUrl: link,
    }
    try {
      await sendMail(ctx.db, mail)
    } catch (err) {
      throw new FunctionError(502, `The invitation was saved but not sent: ${(err as Error).message}`)
    }
    return jsonResponse({ invite })
  },
})
