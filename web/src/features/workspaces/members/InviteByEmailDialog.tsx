import { Cancel01Icon, MailSend01Icon, UserAdd01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useStore } from '@tanstack/react-form'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { useAppForm } from '@/components/form/app-form'
import { DialogForm } from '@/components/form/dialog-form'
import { Dialog, DialogContent } from '@/components/ui/dialog'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Spinner } from '@/components/ui/spinner'
import { emailProblem } from './member-rights'
import { refusalText } from './invitation-refusals'
import { useSendEmailInvite, type InviteRole } from './members-mutations'

interface InviteByEmailDialogProps {
  workspaceId: string
  workspaceName: string
  open: boolean
  onOpenChange: (open: boolean) => void
}

const EMPTY = { email: '', role: 'member' as InviteRole }

export function InviteByEmailDialog({
  workspaceId,
  workspaceName,
  open,
  onOpenChange,
}: InviteByEmailDialogProps) {
  const { t } = useTranslation()
  const send = useSendEmailInvite()
  // The address is tested on leaving the field and on submit, then on every change until it passes.
  const [tested, setTested] = useState(false)
  const form = useAppForm({
    defaultValues: EMPTY,
    onSubmit: async ({ value, formApi }) => {
      try {
        await send.mutateAsync({ workspaceId, email: value.email.trim().toLowerCase(), role: value.role })
        toast.success(t('members.emailDialog.sent'), {
          description: t('members.emailDialog.sentDescription', { email: value.email }),
        })
        formApi.reset(EMPTY)
        setTested(false)
        onOpenChange(false)
      } catch (error) {
        console.error('Failed to send invitation:', error)
        toast.error(t('members.emailDialog.failed'), {
          description: refusalText(error) || t('members.tryAgain'),
        })
      }
    },
  })
  const email = useStore(form.store, (state) => state.values.email)
  const problem = tested ? emailProblem(email) : null
  const busy = send.isPending

  const close = (next: boolean) => {
    if (!next) {
      form.reset(EMPTY)
      setTested(false)
    }
    onOpenChange(next)
  }
  const submit = () => {
    setTested(true)
    if (emailProblem(email) === null) void form.handleSubmit()
  }

  return (
    <Dialog open={open} onOpenChange={close}>
      <DialogContent data-slot="invite-by-email-dialog" className="sm:max-w-[425px]">
        <DialogForm
          title={
            <span className="flex items-center gap-2">
              <HugeiconsIcon icon={UserAdd01Icon} className="size-5" />
              <bdi>{t('members.emailDialog.title', { workspace: workspaceName })}</bdi>
            </span>
          }
          description={t('members.emailDialog.description')}
          onSubmit={submit}
          cancel={{
            label: t('members.emailDialog.cancel'),
            icon: <HugeiconsIcon icon={Cancel01Icon} />,
            onClick: () => close(false),
          }}
          submit={{
            label: busy ? t('members.emailDialog.sending') : t('members.emailDialog.send'),
            disabled: !email.trim() || busy,
            icon: busy ? <Spinner size="sm" light /> : <HugeiconsIcon icon={MailSend01Icon} />,
          }}
        >
          <form.Field name="email">
            {(field) => (
              <div className="flex flex-col gap-2">
                <Label htmlFor="invite-email">{t('members.emailDialog.email')}</Label>
                <Input
                  id="invite-email"
                  type="email"
                  dir="ltr"
                  autoComplete="email"
                  autoFocus
                  placeholder={t('members.emailDialog.emailPlaceholder')}
                  value={field.state.value}
                  aria-invalid={problem ? true : undefined}
                  aria-describedby={problem ? 'invite-email-error' : undefined}
                  className={problem ? 'border-destructive' : undefined}
                  onBlur={() => {
                    field.handleBlur()
                    if (field.state.value) setTested(true)
                  }}
                  onChange={(event) => {
                    field.handleChange(event.target.value)
                    if (tested && emailProblem(event.target.value) === null) setTested(false)
                  }}
                />
                {problem ? (
                  <p id="invite-email-error" className="text-sm text-destructive">
                    {t(`members.emailDialog.${problem}`)}
                  </p>
                ) : null}
              </div>
            )}
          </form.Field>
          <form.AppField name="role">
            {(field) => (
              <field.SelectField
                id="invite-role"
                label={t('members.emailDialog.role')}
                placeholder={t('members.emailDialog.rolePlaceholder')}
                options={[
                  {
                    value: 'member',
                    label: t('workspace.member'),
                    hint: t('members.emailDialog.memberHint'),
                  },
                  { value: 'admin', label: t('workspace.admin'), hint: t('members.emailDialog.adminHint') },
                ]}
              />
            )}
          </form.AppField>
        </DialogForm>
      </DialogContent>
    </Dialog>
  )
}
